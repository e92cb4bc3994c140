#pragma once

// A GraphQL-over-HTTP client for service tests that keeps cookies like a browser would.
#include <boost/json.hpp>
#include <chrono>
#include <map>
#include <stdexcept>
#include <string>

#include "service_process.h"

namespace quorvia::testing {

class GraphqlClient {
 public:
  // To the service process, wherever it listens now (it may have been restarted).
  explicit GraphqlClient(ServiceProcess& service) : service_(&service) {}
  // To a fixed address, such as a balancer's.
  explicit GraphqlClient(boost::asio::ip::tcp::endpoint to) : to_(std::move(to)) {}

  // Sends {query, variables} and returns the parsed {data, errors}. Throws when the exchange
  // fails, takes longer than `timeout`, or the answer is not 200.
  boost::json::object run(std::string_view query, const boost::json::object& variables = {}) {
    http::request<http::string_body> request{http::verb::post, "/", 11};
    request.set(http::field::host, "127.0.0.1");
    request.set(http::field::content_type, "application/json");
    std::string cookie_header;
    for (const auto& [name, value] : cookies) {
      if (!cookie_header.empty()) cookie_header += "; ";
      cookie_header += name + "=" + value;
    }
    if (!cookie_header.empty()) request.set(http::field::cookie, cookie_header);
    request.body() =
        boost::json::serialize(boost::json::object{{"query", query}, {"variables", variables}});
    request.prepare_payload();
    http::response_parser<http::string_body> parser;
    exchange(request, parser);
    const http::response<http::string_body>& response = parser.get();
    const auto [first, last] = response.base().equal_range(http::field::set_cookie);
    for (auto field = first; field != last; ++field) store_cookie(field->value());
    if (response.result_int() != 200) throw std::runtime_error("HTTP " + response.body());
    return boost::json::parse(response.body()).as_object();
  }

  // The first error's message, or "" when the reply has none.
  std::string error(std::string_view query, const boost::json::object& variables = {}) {
    const auto reply = run(query, variables);
    const auto* errors = reply.if_contains("errors");
    if (!errors) return {};
    return std::string(errors->as_array().at(0).at("message").as_string());
  }

  std::map<std::string, std::string> cookies;
  // How long one exchange may take: a service that stops answering fails the test, not hangs it.
  std::chrono::milliseconds timeout{30000};

 private:
  void exchange(http::request<http::string_body>& request,
                http::response_parser<http::string_body>& parser) const {
    boost::asio::io_context io;
    boost::beast::tcp_stream stream(io);
    stream.expires_after(timeout);
    boost::beast::flat_buffer buffer;
    boost::beast::error_code failure;
    const auto on_read = [&](boost::beast::error_code read, std::size_t) { failure = read; };
    const auto on_written = [&](boost::beast::error_code written, std::size_t) {
      if (written) {
        failure = written;
        return;
      }
      http::async_read(stream, buffer, parser, on_read);
    };
    stream.async_connect(service_ ? service_->endpoint() : to_,
                         [&](boost::beast::error_code connected) {
                           if (connected) {
                             failure = connected;
                             return;
                           }
                           http::async_write(stream, request, on_written);
                         });
    io.run();
    if (failure) throw std::runtime_error("the request failed: " + failure.message());
  }

  void store_cookie(std::string_view header) {
    const std::string_view pair = header.substr(0, header.find(';'));
    const auto equals = pair.find('=');
    const std::string name(pair.substr(0, equals));
    if (header.find("Max-Age=0") != std::string_view::npos) {
      cookies.erase(name);
    } else {
      cookies[name] = std::string(pair.substr(equals + 1));
    }
  }

  ServiceProcess* service_ = nullptr;
  boost::asio::ip::tcp::endpoint to_;
};

}  // namespace quorvia::testing
