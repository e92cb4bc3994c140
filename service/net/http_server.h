#pragma once

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/http.hpp>
#include <functional>
#include <list>
#include <memory>

namespace quorvia::net {

namespace http = boost::beast::http;
using Request = http::request<http::string_body>;
using RequestHandler = std::function<http::message_generator(Request&&)>;

class HttpSession;

// HTTP/1.1 server with keep-alive and a request body limit. Requests on one connection are
// answered in order; the handler runs on the I/O thread, so it must not block for long.
class HttpServer {
 public:
  HttpServer(boost::asio::io_context& io, const boost::asio::ip::tcp::endpoint& endpoint,
             std::size_t max_body_bytes, RequestHandler handler);

  boost::asio::ip::tcp::endpoint local_endpoint() const { return acceptor_.local_endpoint(); }
  void start();
  // Stops accepting and closes idle connections; responses being written still finish, then
  // their connections close. io_context::run returns once the last one is gone.
  void stop();

 private:
  void accept_next();

  boost::asio::io_context& io_;
  boost::asio::ip::tcp::acceptor acceptor_;
  std::size_t max_body_bytes_;
  RequestHandler handler_;
  std::list<std::weak_ptr<HttpSession>> sessions_;
  bool stopping_ = false;
};

}  // namespace quorvia::net
