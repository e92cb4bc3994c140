#pragma once

// Sign-in attempts from chosen loopback addresses (every address of 127.0.0.0/8 reaches this
// host), to see whose budget of attempts a request spends. The attempts name addresses nobody
// has, so they cost no password work and each spends only the per-client budget.
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>

namespace quorvia::testing {

inline constexpr std::string_view kTooManyAttempts =
    "Too many attempts. Try again in a few minutes.";
inline constexpr std::string_view kUnknownUser = "No such user found";
inline constexpr std::string_view kLoginMutation =
    R"(mutation Login($email: String!, $password: String) {
      login(email: $email, password: $password) { token } })";

// A TCP connection to the service on loopback from the address `from`.
inline boost::beast::tcp_stream connect_from(boost::asio::io_context& io, const std::string& from,
                                             unsigned short port) {
  namespace ip = boost::asio::ip;
  ip::tcp::socket socket(io);
  socket.open(ip::tcp::v4());
  socket.bind({ip::make_address(from), 0});
  socket.connect({ip::make_address("127.0.0.1"), port});
  return boost::beast::tcp_stream(std::move(socket));
}

// A fresh address for every attempt, so that no per-address limit ends the run first.
inline std::string unknown_email() {
  static int next = 0;
  return "nobody" + std::to_string(++next) + "@example.test";
}

// One sign-in attempt over a kept-alive connection; returns its error message ("" for none).
template <class Stream>
std::string sign_in_error(Stream& stream, std::string_view forwarded_for = {}) {
  namespace http = boost::beast::http;
  http::request<http::string_body> request{http::verb::post, "/graphql", 11};
  request.set(http::field::host, "127.0.0.1");
  request.set(http::field::content_type, "application/json");
  if (!forwarded_for.empty()) request.set("X-Forwarded-For", forwarded_for);
  request.keep_alive(true);
  request.body() = boost::json::serialize(
      boost::json::object{{"query", kLoginMutation},
                          {"variables", {{"email", unknown_email()}, {"password", "a guess"}}}});
  request.prepare_payload();
  http::write(stream, request);
  boost::beast::flat_buffer buffer;
  http::response_parser<http::string_body> parser;
  http::read(stream, buffer, parser);
  const auto reply = boost::json::parse(parser.get().body()).as_object();
  const auto* errors = reply.if_contains("errors");
  if (!errors) return {};
  return std::string(errors->as_array().at(0).at("message").as_string());
}

// Signs in until the service refuses for too many attempts; returns how many it answered
// before that, or -1 when it never refused within `limit` attempts.
template <class Stream>
int attempts_until_refused(Stream& stream, std::string_view forwarded_for = {}, int limit = 300) {
  for (int attempt = 0; attempt < limit; ++attempt) {
    const std::string error = sign_in_error(stream, forwarded_for);
    if (error == kTooManyAttempts) return attempt;
    if (error != kUnknownUser) throw std::runtime_error("unexpected sign-in answer: " + error);
  }
  return -1;
}

}  // namespace quorvia::testing
