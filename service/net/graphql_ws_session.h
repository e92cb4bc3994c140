#pragma once

#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/websocket/stream.hpp>
#include <chrono>
#include <deque>
#include <functional>
#include <memory>

#include "net/graphql_ws_protocol.h"
#include "net/http_server.h"

namespace quorvia::net {

struct WebSocketLimits {
  std::size_t max_message_bytes = 4UL * 1024 * 1024;
  // A socket whose unsent frames pass this is too slow to keep up and gets closed, so one
  // stalled reader can never make the service hold an unbounded backlog.
  std::size_t max_queued_bytes = 8UL * 1024 * 1024;
  std::chrono::milliseconds init_timeout{10'000};
};

class GraphqlWsSession;
using GraphqlWsHandlerFactory =
    std::function<std::unique_ptr<GraphqlWsHandler>(GraphqlWsProtocol& protocol)>;

// One graphql-transport-ws socket: accepts the upgrade, reads frames into the protocol and
// writes its answers through a queue with one write in flight.
class GraphqlWsSession : public std::enable_shared_from_this<GraphqlWsSession>,
                         public GraphqlWsPeer,
                         public StoppableConnection {
 public:
  GraphqlWsSession(boost::beast::tcp_stream&& stream, WebSocketLimits limits,
                   GraphqlWsHandlerFactory make_handler);
  ~GraphqlWsSession() override;

  void run(const Request& request);

  void send_text(std::string text) override;
  void close(std::uint16_t code, std::string_view reason) override;
  // From any thread: closes the socket on its strand with that code.
  void close_soon(CloseCode code);
  // The service is stopping: closes with 1012, so the client reconnects elsewhere.
  void stop_when_idle() override;

 private:
  void read_next();
  void write_next();
  void send_close();
  void finish();

  boost::beast::websocket::stream<boost::beast::tcp_stream> socket_;
  WebSocketLimits limits_;
  GraphqlWsHandlerFactory make_handler_;
  std::unique_ptr<GraphqlWsHandler> handler_;
  std::unique_ptr<GraphqlWsProtocol> protocol_;
  boost::asio::steady_timer init_timer_;
  boost::beast::flat_buffer read_buffer_;
  std::deque<std::string> outbox_;
  std::size_t queued_bytes_ = 0;
  boost::beast::websocket::close_reason pending_close_;
  bool writing_ = false;
  bool closing_ = false;
  bool finished_ = false;
};

}  // namespace quorvia::net
