// libFuzzer entry point: the parsers must either build a tree or throw GraphQLError, for any
// input, without crashing, hanging or reading out of bounds.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "graphql/parser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view source(reinterpret_cast<const char*>(data), size);
  try {
    quorvia::graphql::parse(source);
  } catch (const quorvia::graphql::GraphQLError&) {
  }
  try {
    quorvia::graphql::parse_type_system(source);
  } catch (const quorvia::graphql::GraphQLError&) {
  }
  return 0;
}
