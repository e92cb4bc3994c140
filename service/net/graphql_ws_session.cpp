/*
 * Binds one upgraded WebSocket to a GraphqlWsProtocol. run accepts the handshake, then starts the
 * init timer and a read loop that feeds each text frame to the protocol. The protocol answers
 * through send_text and close. Outgoing frames wait in outbox_ with one async write in flight, and
 * queued_bytes_ counts them against the backlog limit. A close waits for the write in flight, then
 * send_close sends the close frame and finish notifies the protocol and closes the TCP socket; the
 * socket and outbox callbacks hold a shared_ptr, and the timer only a weak one.
 */
#include "net/graphql_ws_session.h"

#include <boost/beast/core/buffers_to_string.hpp>
#include <boost/beast/websocket.hpp>

#include "log.h"

namespace quorvia::net {

namespace beast = boost::beast;
namespace websocket = beast::websocket;

namespace {

// Picks our subprotocol from the client's comma-separated offer.
bool offers_subprotocol(std::string_view offer) {
  // Items are trimmed of spaces only and compared exactly, so "foo, graphql-transport-ws" matches.
  while (!offer.empty()) {
    const auto comma = offer.find(',');
    std::string_view item = offer.substr(0, comma);
    while (!item.empty() && item.front() == ' ') item.remove_prefix(1);
    while (!item.empty() && item.back() == ' ') item.remove_suffix(1);
    if (item == kGraphqlWsSubprotocol) return true;
    if (comma == std::string_view::npos) break;
    offer.remove_prefix(comma + 1);
  }
  return false;
}

}  // namespace

GraphqlWsSession::GraphqlWsSession(beast::tcp_stream&& stream, WebSocketLimits limits,
                                   GraphqlWsHandlerFactory make_handler)
    : socket_(std::move(stream)),
      limits_(limits),
      make_handler_(std::move(make_handler)),
      init_timer_(socket_.get_executor()) {}

GraphqlWsSession::~GraphqlWsSession() = default;

void GraphqlWsSession::run(const Request& request) {
  const bool has_subprotocol = offers_subprotocol(request[http::field::sec_websocket_protocol]);
  // The TCP-level deadline is removed so the WebSocket's own suggested server timeouts govern from
  // here.
  beast::get_lowest_layer(socket_).expires_never();
  socket_.set_option(websocket::stream_base::timeout::suggested(beast::role_type::server));
  socket_.read_message_max(limits_.max_message_bytes);
  socket_.set_option(
      websocket::stream_base::decorator([has_subprotocol](websocket::response_type& response) {
        // The response names the subprotocol only when the client offered it.
        if (has_subprotocol)
          response.set(http::field::sec_websocket_protocol, kGraphqlWsSubprotocol);
      }));
  // The handler factory needs the protocol, so the protocol is built first and the handler
  // attached afterwards, all before any frame is read.
  protocol_ = std::make_unique<GraphqlWsProtocol>(*this);
  handler_ = make_handler_(*protocol_);
  protocol_->set_handler(*handler_);
  socket_.async_accept(
      request, [self = shared_from_this(), has_subprotocol](beast::error_code error) {
        if (error) return self->finish();
        // The handshake still completes without the subprotocol, so the refusal can go out as a
        // 4406 close frame.
        if (!has_subprotocol) {
          return self->close(graphql_ws_close::kSubprotocolNotAcceptable.code,
                             graphql_ws_close::kSubprotocolNotAcceptable.reason);
        }
        self->init_timer_.expires_after(self->limits_.init_timeout);
        // The weak pointer keeps a pending timer from holding the session alive. close and finish
        // cancel the timer, which arrives here as an error and is ignored.
        self->init_timer_.async_wait([weak = std::weak_ptr(self)](beast::error_code timer_error) {
          if (timer_error) return;
          if (auto session = weak.lock()) session->protocol_->on_init_timeout();
        });
        self->read_next();
      });
}

void GraphqlWsSession::read_next() {
  socket_.async_read(
      read_buffer_, [self = shared_from_this()](beast::error_code error, std::size_t) {
        // A frame larger than read_message_max closes with 4400 instead of just dropping the
        // connection.
        if (error == websocket::error::message_too_big) {
          return self->close(graphql_ws_close::kBadRequest.code, "Message too big");
        }
        if (error) return self->finish();
        // Binary frames are refused, and the buffer is emptied first.
        if (!self->socket_.got_text()) {
          self->read_buffer_.clear();
          return self->close(graphql_ws_close::kBadRequest.code, "Invalid message received");
        }
        // The text is copied and the buffer cleared before on_message, so the next read starts
        // empty whatever the protocol does.
        const std::string text = beast::buffers_to_string(self->read_buffer_.data());
        self->read_buffer_.clear();
        self->protocol_->on_message(text);
        // Once a close has begun, no further read is started.
        if (!self->closing_) self->read_next();
      });
}

void GraphqlWsSession::send_text(std::string text) {
  if (closing_ || finished_) return;
  // With the 8 MiB default, 7.5 MiB queued plus a 1 MiB frame exceeds the limit, so the socket
  // closes with 1013 instead of queuing.
  if (queued_bytes_ + text.size() > limits_.max_queued_bytes) {
    log::warn("closing a socket that cannot keep up", {{"queuedBytes", queued_bytes_}});
    // The client reconnects and refetches what it watches.
    return close(graphql_ws_close::kTryAgainLater.code, "Too slow to keep up");
  }
  queued_bytes_ += text.size();
  outbox_.push_back(std::move(text));
  // A write starts only when none is in flight; otherwise the running write's completion picks
  // this frame up.
  if (!writing_) write_next();
}

void GraphqlWsSession::write_next() {
  if (outbox_.empty() || finished_) {
    writing_ = false;
    return;
  }
  writing_ = true;
  socket_.text(true);
  socket_.async_write(boost::asio::buffer(outbox_.front()),
                      [self = shared_from_this()](beast::error_code error, std::size_t) {
                        self->writing_ = false;
                        if (error) return self->finish();
                        // The front is popped only after its write completes, because the buffer
                        // being written points into it.
                        self->queued_bytes_ -= self->outbox_.front().size();
                        self->outbox_.pop_front();
                        // After a close is requested the frame just written was the last one, and
                        // the close frame follows it.
                        if (self->closing_) return self->send_close();
                        self->write_next();
                      });
}

void GraphqlWsSession::close(std::uint16_t code, std::string_view reason) {
  // Later calls do nothing, including ones made while this close is under way.
  if (closing_ || finished_) return;
  closing_ = true;
  init_timer_.cancel();
  pending_close_ = websocket::close_reason(static_cast<websocket::close_code>(code), reason);
  // Beast allows no close beside a write in flight: that write ends first, and frames still
  // queued behind it are dropped because the protocol has ended for this socket.
  if (writing_) {
    // Keeps only the front entry, which holds the buffer of the write in flight.
    outbox_.erase(outbox_.begin() + 1, outbox_.end());
  } else {
    send_close();
  }
}

void GraphqlWsSession::send_close() {
  // Nothing queued is sent after the close frame, and the backlog count restarts at zero.
  outbox_.clear();
  queued_bytes_ = 0;
  socket_.async_close(pending_close_,
                      [self = shared_from_this()](beast::error_code) { self->finish(); });
}

void GraphqlWsSession::close_soon(CloseCode code) {
  // Posting puts the close on the socket's executor, where its other handlers run.
  boost::asio::post(socket_.get_executor(),
                    [self = shared_from_this(), code] { self->close(code.code, code.reason); });
}

void GraphqlWsSession::stop_when_idle() { close_soon(graphql_ws_close::kServiceRestart); }

void GraphqlWsSession::finish() {
  // Guards against repeat calls, since the read, write and close paths can each reach here.
  if (finished_) return;
  finished_ = true;
  init_timer_.cancel();
  // protocol_ is null only if run never ran. Otherwise every operation still active is reported to
  // the handler.
  if (protocol_) protocol_->on_closed();
  beast::error_code ignored;
  // Errors are ignored. Any operation still pending then fails, and its handler reaches finish
  // again, which returns at once.
  beast::get_lowest_layer(socket_).socket().close(ignored);
}

}  // namespace quorvia::net
