#include "net/client_address.h"

#include <gtest/gtest.h>

#include <boost/json.hpp>

#include "tests/client_probe.h"
#include "tests/service_process.h"
#include "tests/socket_client.h"

namespace quorvia {
namespace {

namespace ip = boost::asio::ip;
using testing::attempts_until_refused;
using testing::connect_from;
using testing::kTooManyAttempts;
using testing::kUnknownUser;
using testing::ServiceProcess;
using testing::sign_in_error;
using testing::SocketClient;

struct ForwardingCase {
  std::vector<std::string> trusted;
  std::string peer;
  std::vector<std::string> forwarded_for;  // one X-Forwarded-For field each
  std::string client;
};

TEST(ClientAddress, BelievesForwardedAddressesOnlyFromTrustedProxies) {
  const std::vector<ForwardingCase> cases = {
      // Nobody is trusted: whatever the header says, the peer is the client.
      {{}, "127.0.0.2", {"198.51.100.1"}, "127.0.0.2"},
      {{"10.0.0.0/8"}, "192.0.2.4", {"198.51.100.1"}, "192.0.2.4"},
      {{"10.0.0.7"}, "10.0.0.8", {"198.51.100.1"}, "10.0.0.8"},
      // A trusted proxy names the client.
      {{"10.0.0.0/8"}, "10.1.2.3", {"198.51.100.1"}, "198.51.100.1"},
      {{"10.0.0.7"}, "10.0.0.7", {"198.51.100.1"}, "198.51.100.1"},
      {{"10.0.0.0/8"}, "10.1.2.3", {}, "10.1.2.3"},
      // What the client wrote itself, left of what the proxy added, is not believed.
      {{"10.0.0.0/8"}, "10.1.2.3", {"203.0.113.9, 198.51.100.1"}, "198.51.100.1"},
      {{"10.0.0.0/8"}, "10.1.2.3", {"203.0.113.9", "198.51.100.1"}, "198.51.100.1"},
      // Trusted hops are passed over; when all are trusted the first is the client.
      {{"10.0.0.0/8"}, "10.1.2.3", {"198.51.100.1, 10.0.0.5"}, "198.51.100.1"},
      {{"10.0.0.0/8"}, "10.1.2.3", {"10.0.0.9,10.0.0.5"}, "10.0.0.9"},
      // An entry that is not an address stops at the trusted hop that wrote it.
      {{"10.0.0.0/8"}, "10.1.2.3", {"198.51.100.1, unknown"}, "10.1.2.3"},
      {{"10.0.0.0/8"}, "10.1.2.3", {"unknown, 10.0.0.5"}, "10.0.0.5"},
      // Ports and brackets some proxies write; IPv6; IPv4 peers of a dual-stack listener.
      {{"10.0.0.0/8"}, "10.1.2.3", {"198.51.100.1:4711"}, "198.51.100.1"},
      {{"10.0.0.0/8"}, "10.1.2.3", {"[2001:db8::1]:4711"}, "2001:db8::1"},
      {{"2001:db8::/32"}, "2001:db8::5", {"203.0.113.4"}, "203.0.113.4"},
      {{"2001:db8::/32"}, "2001:db9::5", {"203.0.113.4"}, "2001:db9::5"},
      {{"10.0.0.0/8"}, "::ffff:10.1.2.3", {"198.51.100.1"}, "198.51.100.1"},
      {{}, "::ffff:192.0.2.4", {}, "192.0.2.4"},
  };
  for (const auto& [trusted, peer, forwarded_for, client] : cases) {
    SCOPED_TRACE(peer + " via " + (forwarded_for.empty() ? "" : forwarded_for.front()));
    net::ClientAddressPolicy policy;
    for (const auto& range : trusted) policy.trusted_proxies.add(range);
    boost::beast::http::fields fields;
    for (const auto& value : forwarded_for) fields.insert("X-Forwarded-For", value);
    EXPECT_EQ(net::request_client(policy, ip::make_address(peer), fields).to_string(), client);
  }
}

TEST(ClientAddress, RelayedConnectionsAreTheirTlsClients) {
  net::RelayedPeers relayed;
  const net::ClientAddressPolicy policy{.relayed = &relayed, .trusted_proxies = {}};
  const ip::tcp::endpoint relay_end(ip::make_address("127.0.0.1"), 40001);
  const ip::tcp::endpoint other_local(ip::make_address("127.0.0.1"), 40002);
  relayed.add(relay_end, ip::make_address("192.0.2.10"));
  EXPECT_EQ(net::connection_client(policy, relay_end).to_string(), "192.0.2.10");
  EXPECT_EQ(net::connection_client(policy, other_local).to_string(), "127.0.0.1");
  relayed.remove(relay_end);
  EXPECT_EQ(net::connection_client(policy, relay_end).to_string(), "127.0.0.1");
}

// The per-client sign-in budget over the plain listener, with one trusted proxy.
class ClientBudgets : public ::testing::Test {
 protected:
  static constexpr const char* kProxy = "127.0.0.5";
  ServiceProcess service_{{"--trusted-proxy", kProxy}};
  boost::asio::io_context io_;
};

TEST_F(ClientBudgets, AForgedForwardedAddressFromAnUntrustedPeerIsIgnored) {
  auto attacker = connect_from(io_, "127.0.0.2", service_.port());
  // A new forwarded address on every attempt does not buy new attempts.
  int attempt = 0;
  for (; attempt < 300; ++attempt) {
    const std::string forged = "198.51.100." + std::to_string(attempt % 250 + 1);
    const std::string error = sign_in_error(attacker, forged);
    if (error == kTooManyAttempts) break;
    ASSERT_EQ(error, kUnknownUser);
  }
  EXPECT_LT(attempt, 300) << "the forged addresses were believed";
  // Another client keeps its own budget.
  auto other = connect_from(io_, "127.0.0.3", service_.port());
  EXPECT_EQ(sign_in_error(other), kUnknownUser);
}

TEST_F(ClientBudgets, ATrustedProxyNamesTheClient) {
  auto proxy = connect_from(io_, kProxy, service_.port());
  ASSERT_GT(attempts_until_refused(proxy, "203.0.113.1"), 0);
  EXPECT_EQ(sign_in_error(proxy, "203.0.113.1"), kTooManyAttempts);
  // The proxy's other clients are not locked out with that one...
  EXPECT_EQ(sign_in_error(proxy, "203.0.113.2"), kUnknownUser);
  // ...and the locked-out one cannot escape by writing an address of its own before the one
  // the proxy added.
  EXPECT_EQ(sign_in_error(proxy, "203.0.113.2, 203.0.113.1"), kTooManyAttempts);
}

// A sign-in over the socket, from `from`; returns the error message.
std::string socket_sign_in_error(unsigned short port, const std::string& from) {
  SocketClient socket(port, {}, true, from);
  socket.send(R"({"type":"connection_init"})");
  const auto ack = socket.receive();
  if (!ack || ack->at("type") != "connection_ack") return "no acknowledgement";
  socket.send(boost::json::serialize(boost::json::object{
      {"id", "1"},
      {"type", "subscribe"},
      {"payload",
       {{"query", testing::kLoginMutation},
        {"variables", {{"email", testing::unknown_email()}, {"password", "a guess"}}}}}}));
  const auto answer = socket.receive();
  if (!answer) return "closed";
  const auto* errors = answer->at("payload").as_object().if_contains("errors");
  if (!errors) return {};
  return std::string(errors->as_array().at(0).at("message").as_string());
}

TEST_F(ClientBudgets, SocketOperationsSpendTheirClientsBudget) {
  auto http_client = connect_from(io_, "127.0.0.2", service_.port());
  ASSERT_GT(attempts_until_refused(http_client), 0);
  EXPECT_EQ(socket_sign_in_error(service_.port(), "127.0.0.2"), kTooManyAttempts);
  EXPECT_EQ(socket_sign_in_error(service_.port(), "127.0.0.3"), kUnknownUser);
}

}  // namespace
}  // namespace quorvia
