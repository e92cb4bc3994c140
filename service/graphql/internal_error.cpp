/*
 * Turns unexpected failures into errors that show the client only an id. Each call to
 * internal_error draws a fresh id, passes the id and the hidden detail to the current reporter,
 * then builds the GraphQLError the client receives.
 */
#include "graphql/internal_error.h"

#include <cstdint>
#include <cstdio>
#include <random>
#include <utility>

namespace quorvia::graphql {
namespace {

void report_to_stderr(std::string_view error_id, std::string_view detail) {
  // Nothing sensible is left to do when stderr itself fails.
  (void)std::fprintf(stderr, "GraphQL internal error %.*s: %.*s\n",
                     static_cast<int>(error_id.size()), error_id.data(),
                     static_cast<int>(detail.size()), detail.data());
}

InternalErrorReporter& reporter() {
  static InternalErrorReporter current = report_to_stderr;
  return current;
}

// Ids only tie a client's report to a log line: unique enough, not secret.
std::string new_error_id() {
  // Each thread seeds its own generator once, so ids need no lock. The 12 hex digits come from the
  // low 48 bits, lowest nibble first: bits ending in 0x3f give an id starting "f3".
  thread_local std::mt19937_64 generator{std::random_device{}()};
  static constexpr char kHex[] = "0123456789abcdef";
  std::uint64_t bits = generator();
  std::string id(12, '0');
  for (char& digit : id) {
    digit = kHex[bits & 0x0f];
    bits >>= 4;
  }
  return id;
}

}  // namespace

void set_internal_error_reporter(InternalErrorReporter replacement) {
  // Calling an empty std::function throws, so an empty replacement restores the stderr default
  // instead.
  reporter() = replacement ? std::move(replacement) : report_to_stderr;
}

GraphQLError internal_error(std::string_view detail) {
  const std::string id = new_error_id();
  reporter()(id, detail);
  GraphQLError error("Something went wrong on our side (error id " + id + ").");
  error.extensions["code"] = "INTERNAL_SERVER_ERROR";
  error.extensions["errorId"] = id;
  return error;
}

GraphQLError client_error(const std::exception& failure) {
  // A deliberate error passes through with its message and extensions unchanged, and nothing is
  // reported.
  if (const auto* deliberate = dynamic_cast<const GraphQLError*>(&failure)) return *deliberate;
  return internal_error(failure.what());
}

}  // namespace quorvia::graphql
