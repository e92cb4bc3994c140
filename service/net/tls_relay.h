#pragma once

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl/context.hpp>
#include <filesystem>
#include <list>
#include <memory>
#include <stdexcept>

#include "net/client_address.h"

namespace quorvia::net {

class TlsConfigError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A TLS server context for one certificate chain and its private key (PEM files), limited to
// TLS 1.2 and later. Throws TlsConfigError naming the file that cannot be used.
boost::asio::ssl::context make_server_tls_context(const std::filesystem::path& certificate_chain,
                                                  const std::filesystem::path& private_key);

class TlsRelayConnection;

// Accepts TLS connections and relays each one's plaintext, in both directions, to a plain
// listener of this process. The plain listener keeps the single HTTP and WebSocket code path;
// each relayed connection is entered in `relayed` with its TLS client's address before its
// first byte is relayed, so the plain listener can tell the client apart from the relay.
class TlsRelay {
 public:
  TlsRelay(boost::asio::io_context& io, const boost::asio::ip::tcp::endpoint& listen,
           const boost::asio::ip::tcp::endpoint& plain_target, boost::asio::ssl::context&& tls,
           RelayedPeers& relayed);
  ~TlsRelay();
  TlsRelay(const TlsRelay&) = delete;
  TlsRelay& operator=(const TlsRelay&) = delete;

  boost::asio::ip::tcp::endpoint local_endpoint() const { return acceptor_.local_endpoint(); }
  void start();
  // Stops accepting and closes every relayed connection.
  void stop();

 private:
  void accept_next();

  boost::asio::io_context& io_;
  boost::asio::ip::tcp::acceptor acceptor_;
  boost::asio::ip::tcp::endpoint plain_target_;
  boost::asio::ssl::context tls_;
  RelayedPeers& relayed_;
  std::list<std::weak_ptr<TlsRelayConnection>> connections_;
  bool stopping_ = false;
};

}  // namespace quorvia::net
