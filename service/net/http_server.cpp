#include "net/http_server.h"

#include <boost/asio/strand.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket/rfc6455.hpp>
#include <boost/json/serialize.hpp>
#include <boost/json/value.hpp>
#include <chrono>
#include <optional>

#include "log.h"

namespace quorvia::net {

namespace asio = boost::asio;
namespace beast = boost::beast;
using tcp = asio::ip::tcp;

namespace {

constexpr auto kIdleTimeout = std::chrono::seconds(60);
// After refusing a body, what the client still sends is read and dropped for this long or this
// much, so that closing does not reset the connection before the client reads the answer.
constexpr auto kDrainTimeout = std::chrono::seconds(2);
constexpr std::size_t kMaxDrainBytes = std::size_t{1} << 20;
constexpr std::size_t kDrainReadBytes = std::size_t{16} * 1024;

http::message_generator plain_error(http::status status, std::string_view text, unsigned version) {
  http::response<http::string_body> response{status, version};
  response.set(http::field::content_type, "text/plain; charset=utf-8");
  response.keep_alive(false);
  response.body() = std::string(text);
  response.prepare_payload();
  return response;
}

// 413 with the body a GraphQL client reads: {"errors": [{"message", "extensions": {"code"}}]}.
http::message_generator body_too_large(std::string_view refusal, unsigned version) {
  http::response<http::string_body> response{http::status::payload_too_large, version};
  response.set(http::field::content_type, "application/json");
  response.set(http::field::cache_control, "no-store");
  response.keep_alive(false);
  response.body() = boost::json::serialize(boost::json::value{
      {"errors", boost::json::array{boost::json::object{
                     {"message", refusal}, {"extensions", {{"code", "PAYLOAD_TOO_LARGE"}}}}}}});
  response.prepare_payload();
  return response;
}

}  // namespace

std::string describe_size(std::size_t bytes) {
  constexpr std::size_t kKiB = 1024;
  if (bytes >= kKiB * kKiB && bytes % (kKiB * kKiB) == 0) {
    return std::to_string(bytes / (kKiB * kKiB)) + " MiB";
  }
  if (bytes >= kKiB && bytes % kKiB == 0) return std::to_string(bytes / kKiB) + " KiB";
  return std::to_string(bytes) + " bytes";
}

class HttpSession : public std::enable_shared_from_this<HttpSession>, public StoppableConnection {
 public:
  HttpSession(tcp::socket&& socket, std::size_t max_body_bytes, HttpServer& server,
              const RequestHandler& handler, const UpgradeHandler& upgrade_handler,
              const DeferredHandler& deferred_handler, const BodyLimitPolicy& body_limit_policy)
      : stream_(std::move(socket)),
        max_body_bytes_(max_body_bytes),
        server_(server),
        handler_(handler),
        upgrade_handler_(upgrade_handler),
        deferred_handler_(deferred_handler),
        body_limit_policy_(body_limit_policy) {}

  void start() {
    asio::dispatch(stream_.get_executor(), [self = shared_from_this()] { self->read_request(); });
  }

  // Called from the server's thread: hop onto the connection's strand first. A request of
  // which some bytes have arrived is in flight: it is read to the end and answered, then the
  // connection closes.
  void stop_when_idle() override {
    asio::post(stream_.get_executor(), [self = shared_from_this()] {
      self->stopping_ = true;
      if (self->waiting_for_request_ && self->buffer_.size() == 0) {
        self->stream_.socket().cancel();
      }
    });
  }

 private:
  // The header comes first, under the largest limit; the body's own limit is decided from it
  // before a byte of the body is read.
  void read_request() {
    if (stopping_) return close();
    parser_.emplace();
    parser_->body_limit(max_body_bytes_);
    refusal_.clear();
    waiting_for_request_ = true;
    stream_.expires_after(kIdleTimeout);
    http::async_read_header(stream_, buffer_, *parser_,
                            [self = shared_from_this()](beast::error_code error, std::size_t) {
                              self->on_header(error);
                            });
  }

  void on_header(beast::error_code error) {
    if (error) return on_read(error);
    waiting_for_request_ = false;
    const auto length = parser_->content_length();
    BodyLimit limit = body_limit_for(parser_->get().base(), length);
    refusal_ = std::move(limit.refusal);
    if (length && *length > limit.max_bytes) return on_read(http::error::body_limit);
    // A chunked body is counted as it arrives.
    parser_->body_limit(limit.max_bytes);
    http::async_read(stream_, buffer_, *parser_,
                     [self = shared_from_this()](beast::error_code read_error, std::size_t) {
                       self->on_read(read_error);
                     });
  }

  BodyLimit body_limit_for(const http::request_header<>& header,
                           boost::optional<std::uint64_t> content_length) const {
    if (body_limit_policy_) {
      BodyLimit limit = body_limit_policy_(
          header, content_length ? std::optional(*content_length) : std::nullopt);
      if (limit.max_bytes <= max_body_bytes_) return limit;
    }
    return largest_body_limit();
  }

  BodyLimit largest_body_limit() const {
    return BodyLimit{max_body_bytes_, "The request body is larger than the " +
                                          describe_size(max_body_bytes_) +
                                          " this service accepts."};
  }

  void on_read(beast::error_code error) {
    waiting_for_request_ = false;
    if (error == http::error::end_of_stream || error == asio::error::operation_aborted ||
        error == beast::error::timeout) {
      return close();
    }
    if (error == http::error::body_limit) {
      // A body over the largest limit already fails while the header is read.
      if (refusal_.empty()) refusal_ = largest_body_limit().refusal;
      drain_after_write_ = true;
      return write(body_too_large(refusal_, parser_->get().version()), false);
    }
    if (error) {
      log::debug("http read failed", {{"error", error.message()}});
      return write(plain_error(http::status::bad_request, "Malformed HTTP request.", 11), false);
    }
    Request request = parser_->release();
    // The handlers learn the client from this field only; a client cannot supply it.
    request.erase(kPeerAddressField);
    if (const auto client = client_address(request)) request.set(kPeerAddressField, *client);
    if (boost::beast::websocket::is_upgrade(request) && upgrade_handler_) {
      // A socket opened now would be closed at once: the client goes elsewhere instead.
      if (stopping_) {
        return write(plain_error(http::status::service_unavailable, "The service is stopping.",
                                 request.version()),
                     false);
      }
      return upgrade(std::move(request));
    }
    // A stopping server answers with "Connection: close", so a proxy does not send the next
    // request down a connection about to close.
    if (stopping_) request.keep_alive(false);
    const bool keep_alive = request.keep_alive();
    if (deferred_handler_ && defer(request, keep_alive)) return;
    http::message_generator response = handle(std::move(request));
    write(std::move(response), keep_alive && !stopping_);
  }

  // The connection's client is settled at its first request (the relay has announced its
  // connections by then, as it writes nothing before); forwarded addresses are read per request.
  std::optional<std::string> client_address(const Request& request) {
    static const ClientAddressPolicy kPeerOnly;
    const ClientAddressPolicy* configured = server_.client_address_policy();
    const ClientAddressPolicy& policy = configured ? *configured : kPeerOnly;
    if (!connection_client_) {
      boost::beast::error_code error;
      const auto peer = stream_.socket().remote_endpoint(error);
      if (error) return std::nullopt;
      connection_client_ = connection_client(policy, peer);
    }
    return request_client(policy, *connection_client_, request.base()).to_string();
  }

  // Offers the request to the deferred handler; the answer comes back onto this connection's
  // strand, and the I/O loop keeps running until it has.
  bool defer(Request& request, bool keep_alive) {
    auto guard =
        std::make_shared<asio::executor_work_guard<asio::any_io_executor>>(stream_.get_executor());
    Respond respond = [self = shared_from_this(), keep_alive,
                       guard](std::function<http::message_generator()> answer) {
      asio::post(self->stream_.get_executor(), [self, keep_alive, guard,
                                                answer = std::move(answer)] {
        std::optional<http::message_generator> response;
        try {
          response.emplace(answer());
        } catch (const std::exception& failure) {
          log::error("request handler failed", {{"error", failure.what()}});
          response.emplace(plain_error(http::status::internal_server_error, "Internal error.", 11));
        }
        self->write(std::move(*response), keep_alive && !self->stopping_);
        guard->reset();
      });
    };
    const unsigned version = request.version();
    try {
      return deferred_handler_(request, respond);
    } catch (const std::exception& failure) {
      log::error("request handler failed", {{"error", failure.what()}});
      write(plain_error(http::status::internal_server_error, "Internal error.", version), false);
      return true;
    }
  }

  void upgrade(Request&& request) {
    UpgradeResult result = upgrade_handler_(stream_, std::move(request));
    if (result.refusal) return write(std::move(*result.refusal), false);
    // The stream now belongs to the upgraded connection; this session ends here.
    if (result.connection) server_.track(result.connection);
  }

  http::message_generator handle(Request&& request) {
    const unsigned version = request.version();
    try {
      return handler_(std::move(request));
    } catch (const std::exception& failure) {
      log::error("request handler failed", {{"error", failure.what()}});
      return plain_error(http::status::internal_server_error, "Internal error.", version);
    }
  }

  void write(http::message_generator&& response, bool keep_alive) {
    const bool response_keeps_alive = response.keep_alive();
    keep_alive_ = keep_alive && response_keeps_alive;
    beast::async_write(stream_, std::move(response),
                       [self = shared_from_this()](beast::error_code error, std::size_t) {
                         if (!error && self->drain_after_write_) return self->drain();
                         if (error || !self->keep_alive_) return self->close();
                         self->read_request();
                       });
  }

  // The rest of a refused body is read and dropped until the client stops sending, for a
  // bounded time and amount, then the connection closes.
  void drain() {
    beast::error_code ignored;
    stream_.socket().shutdown(tcp::socket::shutdown_send, ignored);
    stream_.expires_after(kDrainTimeout);
    drain_next(0);
  }

  void drain_next(std::size_t drained) {
    buffer_.consume(buffer_.size());
    stream_.async_read_some(
        buffer_.prepare(kDrainReadBytes),
        [self = shared_from_this(), drained](beast::error_code error, std::size_t read) {
          if (error || drained + read > kMaxDrainBytes) return self->close();
          self->drain_next(drained + read);
        });
  }

  void close() {
    beast::error_code ignored;
    stream_.socket().shutdown(tcp::socket::shutdown_send, ignored);
    stream_.socket().close(ignored);
  }

  beast::tcp_stream stream_;
  beast::flat_buffer buffer_;
  std::optional<http::request_parser<http::string_body>> parser_;
  std::size_t max_body_bytes_;
  HttpServer& server_;
  const RequestHandler& handler_;
  const UpgradeHandler& upgrade_handler_;
  const DeferredHandler& deferred_handler_;
  std::optional<boost::asio::ip::address> connection_client_;
  const BodyLimitPolicy& body_limit_policy_;
  std::string refusal_;  // what a client reads when the current request's body is too large
  bool drain_after_write_ = false;
  bool waiting_for_request_ = false;
  bool stopping_ = false;
  bool keep_alive_ = false;
};

HttpServer::HttpServer(asio::io_context& io, const tcp::endpoint& endpoint,
                       std::size_t max_body_bytes, RequestHandler handler,
                       UpgradeHandler upgrade_handler)
    : io_(io),
      acceptor_(io),
      max_body_bytes_(max_body_bytes),
      handler_(std::move(handler)),
      upgrade_handler_(std::move(upgrade_handler)) {
  acceptor_.open(endpoint.protocol());
  acceptor_.set_option(asio::socket_base::reuse_address(true));
  acceptor_.bind(endpoint);
  acceptor_.listen(asio::socket_base::max_listen_connections);
}

void HttpServer::start() { accept_next(); }

void HttpServer::stop() {
  asio::post(acceptor_.get_executor(), [this] {
    if (stopping_) return;
    stopping_ = true;
    beast::error_code ignored;
    acceptor_.close(ignored);
    for (auto& weak : connections_) {
      if (auto connection = weak.lock()) connection->stop_when_idle();
    }
    connections_.clear();
  });
}

void HttpServer::track(const std::shared_ptr<StoppableConnection>& connection) {
  asio::dispatch(acceptor_.get_executor(), [this, weak = std::weak_ptr(connection)] {
    if (stopping_) {
      if (auto alive = weak.lock()) alive->stop_when_idle();
      return;
    }
    std::erase_if(connections_, [](const auto& entry) { return entry.expired(); });
    connections_.push_back(weak);
  });
}

void HttpServer::accept_next() {
  acceptor_.async_accept(
      asio::make_strand(io_), [this](beast::error_code error, tcp::socket socket) {
        if (error == asio::error::operation_aborted || stopping_) return;
        if (error) {
          log::warn("accept failed", {{"error", error.message()}});
        } else {
          // Every reply and socket message is written whole, so nothing is gained by holding a
          // short last segment back until the peer's delayed acknowledgement arrives.
          beast::error_code ignored;
          socket.set_option(tcp::no_delay(true), ignored);
          auto session = std::make_shared<HttpSession>(std::move(socket), max_body_bytes_, *this,
                                                       handler_, upgrade_handler_,
                                                       deferred_handler_, body_limit_policy_);
          track(session);
          session->start();
        }
        accept_next();
      });
}

}  // namespace quorvia::net
