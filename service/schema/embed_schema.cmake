# Turns schema.graphql into a C++ string, so the binary carries the schema it was built with.
file(READ "${SCHEMA_FILE}" sdl)
file(WRITE "${OUTPUT}.tmp" "// Generated from schema/schema.graphql; edit that file instead.\n"
  "#include \"api/graphql_api.h\"\n\n"
  "namespace quorvia::api {\n\n"
  "std::string_view builtin_schema_sdl() {\n"
  "  static constexpr std::string_view sdl = R\"quorvia_sdl(${sdl})quorvia_sdl\";\n"
  "  return sdl;\n}\n\n}  // namespace quorvia::api\n")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
