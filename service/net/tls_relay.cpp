/*
 * Terminates TLS for clients and relays the plaintext over a local TCP connection to the service's
 * plain listener. make_server_tls_context checks and loads the certificate and key before any
 * listener exists. TlsRelay accepts each client onto its own strand and keeps weak references, so
 * stop() can reach the connections still alive. Each TlsRelayConnection completes the handshake,
 * connects to the plain target and enters its local endpoint with the client's address in
 * RelayedPeers. It then pumps bytes both ways until either side fails, when close() tears down
 * both sockets and the entry.
 */
#include "net/tls_relay.h"

#include <openssl/ssl.h>

#include <array>
#include <boost/asio/strand.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/ssl/ssl_stream.hpp>
#include <chrono>
#include <optional>

#include "log.h"

namespace quorvia::net {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace ssl = boost::asio::ssl;
using tcp = asio::ip::tcp;

namespace {

// A client that connects and never finishes the handshake must not hold a socket for long.
constexpr auto kHandshakeTimeout = std::chrono::seconds(10);
// Size of each direction's buffer: a connection holds two, 32 KiB in all, and one read relays at
// most this much.
constexpr std::size_t kChunkBytes = std::size_t{16} * 1024;

// Checked up front so that a missing or non-regular path fails with a message naming its role and
// path.
void require_readable(const std::filesystem::path& file, std::string_view what) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(file, error)) {
    throw TlsConfigError(std::string(what) + " \"" + file.string() + "\" is not a readable file");
  }
}

}  // namespace

ssl::context make_server_tls_context(const std::filesystem::path& certificate_chain,
                                     const std::filesystem::path& private_key) {
  require_readable(certificate_chain, "TLS certificate");
  require_readable(private_key, "TLS private key");
  ssl::context context(ssl::context::tls_server);
  // The no_ flags are what leave only TLS 1.2 and later; single_dh_use makes a new DH key for each
  // handshake.
  context.set_options(ssl::context::default_workarounds | ssl::context::no_sslv2 |
                      ssl::context::no_sslv3 | ssl::context::no_tlsv1 | ssl::context::no_tlsv1_1 |
                      ssl::context::single_dh_use);
  boost::system::error_code error;
  // The key goes first: loading the certificate after it leaves a key of another certificate
  // unset rather than failing with OpenSSL's own wording, so the check below can name both.
  context.use_private_key_file(private_key.string(), ssl::context::pem, error);
  if (error) {
    throw TlsConfigError("TLS private key \"" + private_key.string() +
                         "\" cannot be used: " + error.message());
  }
  context.use_certificate_chain_file(certificate_chain.string(), error);
  if (error) {
    throw TlsConfigError("TLS certificate \"" + certificate_chain.string() +
                         "\" cannot be used: " + error.message());
  }
  // Both files can load on their own and still not match; this compares the loaded key with the
  // certificate and returns 1 only when they match.
  if (SSL_CTX_check_private_key(context.native_handle()) != 1) {
    throw TlsConfigError("TLS private key \"" + private_key.string() +
                         "\" does not belong to the certificate \"" + certificate_chain.string() +
                         "\"");
  }
  return context;
}

// One relayed connection: the TLS side from the client, the plain side to our own listener.
// Both directions run at once, each with one read and then one write in flight; when either
// side ends, both close.
class TlsRelayConnection : public std::enable_shared_from_this<TlsRelayConnection> {
 public:
  // service_ is built on the client's executor, the strand the acceptor gave the socket, so every
  // handler of both sockets and the close posted by stop() run one at a time.
  TlsRelayConnection(tcp::socket&& socket, ssl::context& tls, const tcp::endpoint& plain_target,
                     const asio::ip::address& client_address, RelayedPeers& relayed)
      : client_(std::move(socket), tls),
        service_(client_.get_executor()),
        plain_target_(plain_target),
        client_address_(client_address),
        relayed_(relayed) {}

  void start() {
    // This timer covers only the handshake: a client still unfinished after 10 seconds has its
    // socket closed, and on_handshake sees an error.
    beast::get_lowest_layer(client_).expires_after(kHandshakeTimeout);
    client_.async_handshake(
        ssl::stream_base::server,
        [self = shared_from_this()](beast::error_code error) { self->on_handshake(error); });
  }

  void stop() {
    // Posted rather than called, so close() runs on the connection's strand and never at the same
    // time as a pump handler.
    asio::post(client_.get_executor(), [self = shared_from_this()] { self->close(); });
  }

 private:
  void on_handshake(beast::error_code error) {
    if (error) {
      log::debug("TLS handshake failed", {{"error", error.message()}});
      return close();
    }
    // Once the handshake is done, no timeout applies to relayed traffic, so the connection may sit
    // idle for any length of time.
    beast::get_lowest_layer(client_).expires_never();
    service_.async_connect(plain_target_, [self = shared_from_this()](beast::error_code failure) {
      if (failure) {
        log::warn("TLS relay cannot reach the plain listener", {{"error", failure.message()}});
        return self->close();
      }
      self->service_.expires_never();
      beast::error_code ignored;
      self->service_.socket().set_option(tcp::no_delay(true), ignored);
      // Entered before anything is relayed: the plain listener looks the connection up when
      // its first request arrives.
      beast::error_code unknown;
      // The plain listener sees this local endpoint as its peer, so it is the key under which the
      // client's real address is entered.
      self->relay_end_ = self->service_.socket().local_endpoint(unknown);
      // Without the key nothing can be entered, so the connection is dropped before anything is
      // relayed.
      if (unknown) return self->close();
      self->relayed_.add(*self->relay_end_, self->client_address_);
      self->pump_client_to_service();
      self->pump_service_to_client();
    });
  }

  // Each direction owns its buffer and starts its next read only after the previous write
  // completes. A buffer is therefore never overwritten while in flight, and a slow receiver holds
  // back its sender.
  void pump_client_to_service() {
    client_.async_read_some(asio::buffer(from_client_),
                            [self = shared_from_this()](beast::error_code error, std::size_t size) {
                              // Any error, including end of stream or the cancellation caused by
                              // the other pump's close, ends both directions.
                              if (error) return self->close();
                              asio::async_write(self->service_,
                                                asio::buffer(self->from_client_.data(), size),
                                                [self](beast::error_code failure, std::size_t) {
                                                  if (failure) return self->close();
                                                  self->pump_client_to_service();
                                                });
                            });
  }

  // Mirror of the client pump in the other direction; writes go through the ssl_stream, which
  // encrypts them.
  void pump_service_to_client() {
    service_.async_read_some(
        asio::buffer(from_service_),
        [self = shared_from_this()](beast::error_code error, std::size_t size) {
          if (error) return self->close();
          asio::async_write(self->client_, asio::buffer(self->from_service_.data(), size),
                            [self](beast::error_code failure, std::size_t) {
                              if (failure) return self->close();
                              self->pump_service_to_client();
                            });
        });
  }

  // Closing the sockets cancels whatever is in flight; a TLS close_notify is not awaited, as
  // the client has either gone or will see the connection end.
  void close() {
    // Both pumps, the handshake path and stop() can reach this; closed_ makes the teardown and the
    // RelayedPeers removal happen once.
    if (closed_) return;
    closed_ = true;
    if (relay_end_) relayed_.remove(*relay_end_);
    beast::error_code ignored;
    beast::get_lowest_layer(client_).socket().shutdown(tcp::socket::shutdown_both, ignored);
    beast::get_lowest_layer(client_).close();
    service_.socket().shutdown(tcp::socket::shutdown_both, ignored);
    service_.close();
  }

  beast::ssl_stream<beast::tcp_stream> client_;
  beast::tcp_stream service_;
  tcp::endpoint plain_target_;
  asio::ip::address client_address_;
  RelayedPeers& relayed_;
  std::optional<tcp::endpoint> relay_end_;
  std::array<char, kChunkBytes> from_client_{};
  std::array<char, kChunkBytes> from_service_{};
  bool closed_ = false;
};

TlsRelay::TlsRelay(asio::io_context& io, const tcp::endpoint& listen,
                   const tcp::endpoint& plain_target, ssl::context&& tls, RelayedPeers& relayed)
    : io_(io), acceptor_(io), plain_target_(plain_target), tls_(std::move(tls)), relayed_(relayed) {
  // Open, bind and listen use the throwing overloads, so an unusable listen address makes
  // construction fail.
  acceptor_.open(listen.protocol());
  acceptor_.set_option(asio::socket_base::reuse_address(true));
  acceptor_.bind(listen);
  acceptor_.listen(asio::socket_base::max_listen_connections);
}

TlsRelay::~TlsRelay() = default;

void TlsRelay::start() { accept_next(); }

void TlsRelay::stop() {
  // Posted to the acceptor's executor, so the acceptor and the list change on the I/O loop rather
  // than on the caller's thread; stopping_ turns a second stop into a no-op.
  asio::post(acceptor_.get_executor(), [this] {
    if (stopping_) return;
    stopping_ = true;
    beast::error_code ignored;
    acceptor_.close(ignored);
    for (auto& weak : connections_) {
      // Connections that already ended have expired and are skipped; live ones close on their own
      // strands.
      if (auto connection = weak.lock()) connection->stop();
    }
    // Clearing drops only weak references: each connection lives on until its last pending handler
    // releases it.
    connections_.clear();
  });
}

void TlsRelay::accept_next() {
  acceptor_.async_accept(
      asio::make_strand(io_), [this](beast::error_code error, tcp::socket socket) {
        // Closing the acceptor in stop() completes the pending accept with operation_aborted;
        // returning without re-arming ends the accept loop.
        if (error == asio::error::operation_aborted || stopping_) return;
        if (error) {
          log::warn("TLS accept failed", {{"error", error.message()}});
        } else {
          // As on the plain listener: messages are written whole and should leave at once.
          beast::error_code ignored;
          socket.set_option(tcp::no_delay(true), ignored);
          beast::error_code gone;
          const auto client = socket.remote_endpoint(gone);
          // The client left between the accept and this call, so there is no address to enter and
          // the socket is dropped.
          if (gone) return accept_next();
          auto connection = std::make_shared<TlsRelayConnection>(
              std::move(socket), tls_, plain_target_, client.address(), relayed_);
          // Pruning expired entries on each accept keeps the list from growing with closed
          // connections.
          std::erase_if(connections_, [](const auto& entry) { return entry.expired(); });
          connections_.push_back(connection);
          connection->start();
        }
        // Re-armed after a failed accept as well, so a single error does not stop the listener.
        accept_next();
      });
}

}  // namespace quorvia::net
