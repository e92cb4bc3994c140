# Turns store/migrations/NNNN_name.sql into a C++ table, so the binary carries its migrations.
file(GLOB migration_files "${MIGRATIONS_DIR}/*.sql")
list(SORT migration_files)
set(body "")
foreach(file ${migration_files})
  get_filename_component(stem "${file}" NAME_WE)
  string(REGEX MATCH "^([0-9]+)_(.+)$" matched "${stem}")
  if(NOT matched)
    message(FATAL_ERROR "migration file ${file} must be named NNNN_name.sql")
  endif()
  math(EXPR version "${CMAKE_MATCH_1}")
  set(name "${CMAKE_MATCH_2}")
  file(READ "${file}" sql)
  string(APPEND body "    {${version}, \"${name}\", R\"quorvia_sql(${sql})quorvia_sql\"},\n")
endforeach()
file(WRITE "${OUTPUT}.tmp" "// Generated from store/migrations; edit the .sql files instead.\n"
  "#include \"store/migrations.h\"\n\n"
  "namespace quorvia::store {\n\n"
  "std::span<const Migration> builtin_migrations() {\n"
  "  static constexpr Migration migrations[] = {\n${body}  };\n"
  "  return migrations;\n}\n\n}  // namespace quorvia::store\n")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
