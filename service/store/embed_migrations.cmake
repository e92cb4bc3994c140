# Turns store/migrations/*.sql into a C++ table, so the binary carries its migrations.
# NNNN_name.sql serves every dialect; NNNN_name.sqlite.sql or NNNN_name.postgres.sql holds one
# dialect's SQL for that number (store/migrations.cpp picks, per dialect, which file applies).
file(GLOB migration_files "${MIGRATIONS_DIR}/*.sql")
list(SORT migration_files)
set(body "")
foreach(file ${migration_files})
  get_filename_component(file_name "${file}" NAME)
  set(dialect "")
  if(file_name MATCHES "^(.+)\\.(sqlite|postgres)\\.sql$")
    set(stem "${CMAKE_MATCH_1}")
    set(dialect "${CMAKE_MATCH_2}")
  elseif(file_name MATCHES "^(.+)\\.sql$")
    set(stem "${CMAKE_MATCH_1}")
  endif()
  string(REGEX MATCH "^([0-9]+)_([A-Za-z0-9_]+)$" matched "${stem}")
  if(NOT matched)
    message(FATAL_ERROR "migration file ${file} must be named NNNN_name.sql, "
                        "NNNN_name.sqlite.sql or NNNN_name.postgres.sql")
  endif()
  math(EXPR version "${CMAKE_MATCH_1}")
  set(name "${CMAKE_MATCH_2}")
  file(READ "${file}" sql)
  string(APPEND body
    "    {${version}, \"${name}\", \"${dialect}\", R\"quorvia_sql(${sql})quorvia_sql\"},\n")
endforeach()
file(WRITE "${OUTPUT}.tmp" "// Generated from store/migrations; edit the .sql files instead.\n"
  "#include \"store/migrations.h\"\n\n"
  "namespace quorvia::store {\n\n"
  "std::span<const MigrationFile> builtin_migration_files() {\n"
  "  static constexpr MigrationFile files[] = {\n${body}  };\n"
  "  return files;\n}\n\n}  // namespace quorvia::store\n")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
