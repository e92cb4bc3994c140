/*
 * Works out which IP address a request is credited to. Addresses are normalized first, so an
 * IPv4-mapped IPv6 form compares equal to plain IPv4. AddressRanges keeps CIDR networks with their
 * host bits cleared and tests membership by masking the candidate. RelayedPeers is a map behind a
 * mutex that connection_client looks up by peer endpoint. request_client takes connection_client's
 * result and reads X-Forwarded-For only when that address lies in the trusted ranges.
 */
#include "net/client_address.h"

#include <algorithm>
#include <charconv>
#include <string>

namespace quorvia::net {

namespace ip = boost::asio::ip;
namespace http = boost::beast::http;

namespace {

// Strips only spaces and tabs from both ends. An all-blank entry becomes empty, and the caller
// skips it.
std::string_view trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

std::optional<ip::address> parse_address(std::string_view text) {
  boost::system::error_code error;
  const ip::address address = ip::make_address(std::string(text), error);
  if (error) return std::nullopt;
  return plain_address(address);
}

// One X-Forwarded-For entry: a bare address, as proxies normally write it, or with a port
// ("203.0.113.7:4711", "[2001:db8::1]:4711") as some write it.
std::optional<ip::address> parse_forwarded_entry(std::string_view entry) {
  // Bare forms parse here first, including bare IPv6 with its many colons, so the port handling
  // below only sees text that failed as a whole.
  if (auto address = parse_address(entry)) return address;
  if (entry.starts_with('[')) {
    const auto close = entry.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    // "[2001:db8::1]:4711" yields the text between the brackets; whatever follows ']' is not
    // looked at.
    return parse_address(entry.substr(1, close - 1));
  }
  // Exactly one colon can only be IPv4 with a port. IPv6 text that failed above has more colons
  // and is refused rather than cut at one of them.
  if (std::count(entry.begin(), entry.end(), ':') == 1) {
    return parse_address(entry.substr(0, entry.find(':')));
  }
  return std::nullopt;
}

// `address` with every bit after the first `prefix_bits` cleared.
ip::address masked(const ip::address& address, unsigned prefix_bits) {
  if (address.is_v4()) {
    const std::uint32_t bits = address.to_v4().to_uint();
    // Shifting a 32-bit value by 32 is undefined, so prefix 0 gets an explicit zero mask. Prefix 8
    // gives 0xFF000000.
    const std::uint32_t mask = prefix_bits == 0 ? 0 : ~std::uint32_t{0} << (32 - prefix_bits);
    return ip::address_v4(bits & mask);
  }
  auto bytes = address.to_v6().to_bytes();
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const unsigned first_bit = static_cast<unsigned>(i) * 8;
    // Bytes wholly inside the prefix are kept unchanged.
    if (prefix_bits >= first_bit + 8) continue;
    const unsigned kept = prefix_bits > first_bit ? prefix_bits - first_bit : 0;
    // Prefix 12 at byte 1 keeps 4 bits (mask 0xF0). Bytes wholly past the prefix get kept 0 and
    // mask 0xFF00, whose low byte is 0, so they are cleared.
    bytes[i] = static_cast<unsigned char>(bytes[i] & (0xFFU << (8 - kept)));
  }
  return ip::address_v6(bytes);
}

}  // namespace

// Only the IPv4-mapped form changes; every other address is returned as given.
ip::address plain_address(const ip::address& address) {
  if (address.is_v6() && address.to_v6().is_v4_mapped()) {
    return ip::make_address_v4(ip::v4_mapped, address.to_v6());
  }
  return address;
}

void AddressRanges::add(std::string_view text) {
  const auto fail = [&] {
    return AddressRangeError("\"" + std::string(text) +
                             "\" is not an address or a network like 10.0.0.0/8");
  };
  const auto slash = text.find('/');
  // substr with npos takes the whole text, so a bare address becomes a single-host range.
  const auto address = parse_address(text.substr(0, slash));
  if (!address) throw fail();
  const unsigned width = address->is_v4() ? 32 : 128;
  unsigned prefix_bits = width;
  if (slash != std::string_view::npos) {
    const std::string_view digits = text.substr(slash + 1);
    const auto [end, error] =
        std::from_chars(digits.data(), digits.data() + digits.size(), prefix_bits);
    if (digits.empty() || error != std::errc{} || end != digits.data() + digits.size() ||
        prefix_bits > width) {
      throw fail();
    }
  }
  ranges_.push_back({masked(*address, prefix_bits), prefix_bits});
}

bool AddressRanges::contains(const ip::address& address) const {
  const ip::address plain = plain_address(address);
  // Masks the candidate with each range's prefix and compares the result to the stored network.
  // The family check keeps an IPv4 address from being compared with an IPv6 network.
  return std::any_of(ranges_.begin(), ranges_.end(), [&](const Range& range) {
    return range.network.is_v4() == plain.is_v4() &&
           masked(plain, range.prefix_bits) == range.network;
  });
}

void RelayedPeers::add(const ip::tcp::endpoint& relay_end, const ip::address& client) {
  // The lock lets add, remove and find run from different threads. add overwrites any entry
  // already held for that endpoint.
  const std::lock_guard lock(mutex_);
  clients_[relay_end] = client;
}

void RelayedPeers::remove(const ip::tcp::endpoint& relay_end) {
  const std::lock_guard lock(mutex_);
  clients_.erase(relay_end);
}

std::optional<ip::address> RelayedPeers::find(const ip::tcp::endpoint& relay_end) const {
  const std::lock_guard lock(mutex_);
  const auto found = clients_.find(relay_end);
  if (found == clients_.end()) return std::nullopt;
  return found->second;
}

ip::address connection_client(const ClientAddressPolicy& policy, const ip::tcp::endpoint& peer) {
  if (policy.relayed) {
    // The lookup uses the full endpoint, address and port, so only the exact connection registered
    // with add maps to its stored client.
    if (auto client = policy.relayed->find(peer)) return plain_address(*client);
  }
  return plain_address(peer.address());
}

ip::address request_client(const ClientAddressPolicy& policy, const ip::address& connection,
                           const http::fields& fields) {
  ip::address client = plain_address(connection);
  // With no trusted proxies, or a peer outside them, the header is never read.
  if (policy.trusted_proxies.empty() || !policy.trusted_proxies.contains(client)) return client;
  // Several fields are one list, in the order they came.
  std::vector<std::string_view> hops;
  const auto [first, last] = fields.equal_range("X-Forwarded-For");
  for (auto field = first; field != last; ++field) {
    std::string_view list = field->value();
    while (true) {
      const auto comma = list.find(',');
      // Empty items, as in "a,,b" or after a trailing comma, are dropped rather than ending the
      // walk.
      if (const auto entry = trimmed(list.substr(0, comma)); !entry.empty()) hops.push_back(entry);
      if (comma == std::string_view::npos) break;
      list.remove_prefix(comma + 1);
    }
  }
  for (auto hop = hops.rbegin(); hop != hops.rend(); ++hop) {
    const auto address = parse_forwarded_entry(*hop);
    // Returns the last trusted address reached, which is the hop that wrote the unparsable entry.
    if (!address) return client;
    client = *address;
    if (!policy.trusted_proxies.contains(client)) return client;
  }
  // Reached only when every hop is trusted; client then holds the left-most entry.
  return client;
}

}  // namespace quorvia::net
