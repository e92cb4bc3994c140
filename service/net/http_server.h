#pragma once

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http.hpp>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "net/client_address.h"

namespace quorvia::net {

namespace http = boost::beast::http;
using Request = http::request<http::string_body>;
// Set by the server on every request: the client's IP address (any incoming copy is dropped),
// as net/client_address.h decides it.
inline constexpr std::string_view kPeerAddressField = "X-Quorvia-Peer";
using RequestHandler = std::function<http::message_generator(Request&&)>;
// Answers a request later, after work done off the I/O thread: returns true when it took the
// request (moving it out) and will call `respond` exactly once, from any thread; false hands
// the request on to the RequestHandler. `respond` runs `answer` on the connection's strand and
// writes what it returns.
using Respond = std::function<void(std::function<http::message_generator()> answer)>;
using DeferredHandler = std::function<bool(Request& request, const Respond& respond)>;

// The most a request may send as its body, decided from its header before the body is read.
struct BodyLimit {
  std::size_t max_bytes = 0;
  // The sentence a client that sends more reads, in a 413 answer.
  std::string refusal;
};
// `content_length` is absent for a chunked body.
using BodyLimitPolicy = std::function<BodyLimit(const http::request_header<>& header,
                                                std::optional<std::uint64_t> content_length)>;

// "64 KiB", "64 MiB" or "1000 bytes", as refusals name a limit.
std::string describe_size(std::size_t bytes);

// A connection the server can ask to wind down when it stops.
class StoppableConnection {
 public:
  virtual ~StoppableConnection() = default;
  virtual void stop_when_idle() = 0;
};

class HttpServer;

// Takes over a connection whose request asks for a WebSocket upgrade. Returns the connection
// it started (so the server can stop it), or answers with the returned HTTP response instead.
struct UpgradeResult {
  std::shared_ptr<StoppableConnection> connection;
  std::optional<http::message_generator> refusal;
};
using UpgradeHandler =
    std::function<UpgradeResult(boost::beast::tcp_stream& stream, Request&& request)>;

// HTTP/1.1 server with keep-alive and a request body limit. Requests on one connection are
// answered in order; the handler runs on the I/O thread, so it must not block for long. A body
// over the limit answers 413 with a JSON GraphQL error, and the connection closes.
class HttpServer {
 public:
  HttpServer(boost::asio::io_context& io, const boost::asio::ip::tcp::endpoint& endpoint,
             std::size_t max_body_bytes, RequestHandler handler,
             UpgradeHandler upgrade_handler = {});

  boost::asio::ip::tcp::endpoint local_endpoint() const { return acceptor_.local_endpoint(); }
  // Call before start(): requests it takes are answered when their work is done.
  void set_deferred_handler(DeferredHandler handler) { deferred_handler_ = std::move(handler); }
  // Call before start(); the policy must outlive the server. Unset: the peer's address.
  void set_client_address_policy(const ClientAddressPolicy* policy) { client_policy_ = policy; }
  const ClientAddressPolicy* client_address_policy() const { return client_policy_; }
  // Call before start(): decides each request's body limit from its header, at most
  // `max_body_bytes`. Unset: every request may send `max_body_bytes`.
  void set_body_limit_policy(BodyLimitPolicy policy) { body_limit_policy_ = std::move(policy); }
  void start();
  // Stops accepting and closes idle connections; requests already arriving are read and
  // answered, responses being written finish, then their connections close; upgraded
  // connections are asked to stop. io_context::run returns once the last one is gone.
  void stop();

  // Connections handed over by an upgrade are stopped with the server.
  void track(const std::shared_ptr<StoppableConnection>& connection);

 private:
  void accept_next();

  boost::asio::io_context& io_;
  boost::asio::ip::tcp::acceptor acceptor_;
  std::size_t max_body_bytes_;
  RequestHandler handler_;
  UpgradeHandler upgrade_handler_;
  DeferredHandler deferred_handler_;
  const ClientAddressPolicy* client_policy_ = nullptr;
  BodyLimitPolicy body_limit_policy_;
  std::list<std::weak_ptr<StoppableConnection>> connections_;
  bool stopping_ = false;
};

}  // namespace quorvia::net
