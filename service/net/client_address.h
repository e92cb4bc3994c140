#pragma once

// Who a request comes from. The per-client rate limits key on this address, so it must be one
// a client cannot choose: the connection's peer; for a connection the TLS relay made, the TLS
// client the relay speaks to; and a forwarded address only when the peer is a proxy the
// service was told to trust.
#include <boost/asio/ip/address.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/http/fields.hpp>
#include <map>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace quorvia::net {

class AddressRangeError : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

// Exact addresses and networks in CIDR form: "10.0.0.7", "10.0.0.0/8", "fd00::/8".
class AddressRanges {
 public:
  // Throws AddressRangeError quoting `text` when it is neither.
  void add(std::string_view text);
  bool contains(const boost::asio::ip::address& address) const;
  bool empty() const { return ranges_.empty(); }

 private:
  struct Range {
    boost::asio::ip::address network;  // host bits cleared
    unsigned prefix_bits = 0;
  };
  std::vector<Range> ranges_;
};

// The connections the TLS relay opened to the plain listener, keyed by the relay's end of each,
// with the address of the TLS client it carries. Only the relay adds entries: a client that
// connects to the plain listener itself cannot claim anyone else's address, as nothing it
// sends is read for it.
class RelayedPeers {
 public:
  void add(const boost::asio::ip::tcp::endpoint& relay_end, const boost::asio::ip::address& client);
  void remove(const boost::asio::ip::tcp::endpoint& relay_end);
  std::optional<boost::asio::ip::address> find(
      const boost::asio::ip::tcp::endpoint& relay_end) const;

 private:
  mutable std::mutex mutex_;
  std::map<boost::asio::ip::tcp::endpoint, boost::asio::ip::address> clients_;
};

struct ClientAddressPolicy {
  // Set when this process runs the TLS relay.
  const RelayedPeers* relayed = nullptr;
  // Peers whose X-Forwarded-For is believed (load balancers); empty: nobody's.
  AddressRanges trusted_proxies;
};

// IPv4 clients of a dual-stack listener appear as ::ffff:a.b.c.d; they are the same client.
boost::asio::ip::address plain_address(const boost::asio::ip::address& address);

// The client of a connection from `peer`: the TLS client when the relay made it, else the peer.
boost::asio::ip::address connection_client(const ClientAddressPolicy& policy,
                                           const boost::asio::ip::tcp::endpoint& peer);

// The client of one request on a connection whose client is `connection`. From a trusted proxy,
// X-Forwarded-For (all its fields, in order) is walked from the right past trusted hops, and
// the first untrusted hop is the client; when every hop is trusted, the left-most is. An entry
// that is not an address ends the walk at the trusted hop that wrote it.
boost::asio::ip::address request_client(const ClientAddressPolicy& policy,
                                        const boost::asio::ip::address& connection,
                                        const boost::beast::http::fields& fields);

}  // namespace quorvia::net
