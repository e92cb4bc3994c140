#pragma once

// A blocking graphql-transport-ws client for service tests.
#include <boost/beast/websocket.hpp>
#include <boost/json.hpp>
#include <chrono>
#include <optional>
#include <string>

#include "service_process.h"

namespace quorvia::testing {

class SocketClient {
 public:
  // `from`: the loopback address to connect from (any of 127.0.0.0/8), or the default.
  SocketClient(unsigned short port, const std::string& origin = {}, bool offer_subprotocol = true,
               const std::string& from = {})
      : SocketClient({boost::asio::ip::make_address("127.0.0.1"), port}, origin, offer_subprotocol,
                     from) {}
  explicit SocketClient(const boost::asio::ip::tcp::endpoint& to, const std::string& origin = {},
                        bool offer_subprotocol = true, const std::string& from = {})
      : socket_(io_) {
    auto& tcp = boost::beast::get_lowest_layer(socket_).socket();
    if (!from.empty()) {
      tcp.open(boost::asio::ip::tcp::v4());
      tcp.bind({boost::asio::ip::make_address(from), 0});
    }
    tcp.connect(to);
    socket_.set_option(boost::beast::websocket::stream_base::decorator(
        [=](boost::beast::websocket::request_type& request) {
          if (offer_subprotocol)
            request.set(http::field::sec_websocket_protocol, "graphql-transport-ws");
          if (!origin.empty()) request.set(http::field::origin, origin);
        }));
    socket_.handshake(response_, "127.0.0.1", "/graphql");
  }

  void send(std::string_view text) { socket_.write(boost::asio::buffer(text)); }
  // The next message, or nullopt when the service closed the socket.
  std::optional<boost::json::value> receive() {
    boost::beast::flat_buffer buffer;
    boost::beast::error_code error;
    socket_.read(buffer, error);
    if (error) {
      closed_ = true;
      return std::nullopt;
    }
    return boost::json::parse(boost::beast::buffers_to_string(buffer.data()));
  }
  // The next message within `timeout`, or nullopt: a missing event fails the test instead of
  // hanging it. The socket is no use after a timeout.
  std::optional<boost::json::value> receive_within(std::chrono::milliseconds timeout) {
    boost::beast::flat_buffer buffer;
    std::optional<boost::beast::error_code> result;
    socket_.async_read(buffer,
                       [&](boost::beast::error_code error, std::size_t) { result = error; });
    io_.restart();
    io_.run_for(timeout);
    if (!result) {
      boost::beast::get_lowest_layer(socket_).cancel();
      io_.restart();
      io_.run();
      return std::nullopt;
    }
    if (*result) {
      closed_ = true;
      return std::nullopt;
    }
    return boost::json::parse(boost::beast::buffers_to_string(buffer.data()));
  }
  std::uint16_t close_code() const { return socket_.reason().code; }
  // Whether a read found the socket closed (by the service, or cut), rather than quiet.
  bool closed() const { return closed_; }
  const boost::beast::websocket::response_type& handshake_response() const { return response_; }

 private:
  boost::asio::io_context io_;
  boost::beast::websocket::stream<boost::beast::tcp_stream> socket_;
  boost::beast::websocket::response_type response_;
  bool closed_ = false;
};

}  // namespace quorvia::testing
