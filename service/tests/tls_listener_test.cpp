// The HTTPS listener, with the certificate the local profile's setup makes: GraphQL and the
// subscription socket answer over TLS exactly as over plain HTTP.
#include <gtest/gtest.h>

#include <boost/asio/ssl.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <boost/json.hpp>
#include "tests/client_probe.h"
#include "tests/run_program.h"
#include "tests/service_process.h"

namespace quorvia {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace ssl = boost::asio::ssl;
namespace websocket = boost::beast::websocket;
using testing::ServiceProcess;

// kHost is given to the certificate script and checked on every handshake; kOrigin is given to the
// service as its origin and sent as the websocket Origin header.
constexpr const char* kHost = "dev.quorvia.localhost";
constexpr const char* kOrigin = "https://dev.quorvia.localhost:3000";

// Runs the same script as the project's setup.
std::filesystem::path make_certificate(const std::filesystem::path& dir) {
  // The fixture later reads dev-certificate.pem and dev-key.pem from the directory handed to the
  // script; a nonzero exit throws with the script's output so the failure is visible.
  const auto made = testing::run_program(
      {std::string(QUORVIA_SOURCE_DIR) + "/scripts/dev-certificate", dir.string(), kHost});
  if (made.exit_status != 0) throw std::runtime_error("dev-certificate failed: " + made.output);
  return dir;
}

// Starts the service on a TLS port the system picks, serving the made certificate and key, and
// builds a client context that trusts only that certificate.
class TlsListener : public ::testing::Test {
 protected:
  // Members are initialised in declaration order: certificates_ must exist before service_ starts
  // with its paths, and service_ must be running before tls_port_ is read from it, so reordering
  // the fields would break the fixture.
  TlsListener()
      : certificates_(make_certificate(testing::make_temp_dir())),
        service_({"--tls-listen", "127.0.0.1:0", "--tls-cert",
                  (certificates_ / "dev-certificate.pem").string(), "--tls-key",
                  (certificates_ / "dev-key.pem").string(), "--origin", kOrigin}),
        tls_port_(service_.next_listening_port()),
        client_tls_(ssl::context::tls_client) {
    // Trust exactly the made certificate, and check the name as a browser would.
    client_tls_.load_verify_file((certificates_ / "dev-certificate.pem").string());
    // With verify_peer the handshake fails unless the server's certificate checks out against the
    // loaded one.
    client_tls_.set_verify_mode(ssl::verify_peer);
  }
  // Removes the certificate directory and everything in it after each test.
  ~TlsListener() override { std::filesystem::remove_all(certificates_); }

  // `from`: the loopback address to connect from.
  beast::ssl_stream<beast::tcp_stream> connect(const char* server_name = kHost,
                                               const char* from = "127.0.0.1") {
    // Connecting from a chosen loopback address lets a test appear as several distinct clients.
    beast::ssl_stream<beast::tcp_stream> stream(testing::connect_from(io_, from, tls_port_),
                                                client_tls_);
    // Sends the name as SNI in the client hello; OpenSSL reports failure by returning zero.
    if (!SSL_set_tlsext_host_name(stream.native_handle(), server_name)) {
      throw std::runtime_error("cannot set the server name");
    }
    // The certificate's names are checked against server_name, so a name it does not cover fails
    // the handshake with a system_error.
    stream.set_verify_callback(ssl::host_name_verification(server_name));
    stream.handshake(ssl::stream_base::client);
    return stream;
  }

  std::filesystem::path certificates_;
  ServiceProcess service_;
  unsigned short tls_port_;
  asio::io_context io_;
  ssl::context client_tls_;
};

// Two rounds on one stream show the connection stays usable after a response; HTTP/1.1, version
// 11, keeps it open by default.
TEST_F(TlsListener, AnswersGraphqlOverHttpsOnKeptAliveConnections) {
  auto stream = connect();
  for (int round = 0; round < 2; ++round) {
    testing::http::request<testing::http::string_body> request{testing::http::verb::post, "/", 11};
    request.set(testing::http::field::host, kHost);
    request.set(testing::http::field::content_type, "application/json");
    // __typename on the root resolves to the query type's name, "Query".
    request.body() = R"({"query":"{ __typename }"})";
    request.prepare_payload();
    testing::http::write(stream, request);
    beast::flat_buffer buffer;
    testing::http::response<testing::http::string_body> response;
    testing::http::read(stream, buffer, response);
    ASSERT_EQ(response.result_int(), 200) << response.body();
    EXPECT_EQ(boost::json::parse(response.body()).at("data").at("__typename"), "Query");
  }
}

TEST_F(TlsListener, CarriesTheSubscriptionSocket) {
  // The websocket runs over the same verified TLS stream that connect returns.
  websocket::stream<beast::ssl_stream<beast::tcp_stream>> socket(connect());
  socket.set_option(websocket::stream_base::decorator([](websocket::request_type& request) {
    request.set(beast::http::field::origin, kOrigin);
    // The Origin header matches the --origin the service was started with, and the subprotocol is
    // graphql-transport-ws.
    request.set(beast::http::field::sec_websocket_protocol, "graphql-transport-ws");
  }));
  socket.handshake(std::string(kHost) + ":3000", "/graphql");
  // connection_init is the first message the protocol expects; the service answers it with
  // connection_ack.
  socket.write(asio::buffer(std::string(R"({"type":"connection_init"})")));
  beast::flat_buffer buffer;
  socket.read(buffer);
  EXPECT_EQ(boost::json::parse(beast::buffers_to_string(buffer.data())).at("type"),
            "connection_ack");
}

// Each client connects from its own loopback address.
TEST_F(TlsListener, EachClientKeepsItsOwnSignInBudget) {
  // Behind the relay both come from the service's own loopback connection; the budgets must
  // still be theirs.
  auto first = connect(kHost, "127.0.0.2");
  // The first client keeps signing in until refused, which must take at least one attempt.
  ASSERT_GT(testing::attempts_until_refused(first), 0);
  EXPECT_EQ(testing::sign_in_error(first), testing::kTooManyAttempts);
  auto second = connect(kHost, "127.0.0.3");
  // The second client still gets the ordinary unknown-user error, not the too-many-attempts one,
  // so the first client's refusals did not count against it.
  EXPECT_EQ(testing::sign_in_error(second), testing::kUnknownUser);
}

TEST_F(TlsListener, RefusesANameTheCertificateDoesNotCoverAndKeepsServing) {
  EXPECT_THROW(connect("elsewhere.example"), boost::system::system_error);
  // A client speaking plain HTTP to the TLS port is dropped without harming the service.
  beast::tcp_stream plain(io_);
  // A raw TCP connection to the TLS port, with no handshake.
  plain.connect({asio::ip::make_address("127.0.0.1"), tls_port_});
  // The service does not answer plain HTTP on this port, so the exchange throws.
  EXPECT_ANY_THROW(
      ServiceProcess::exchange(plain, testing::http::verb::get, "/api/health", "", false));
  // A fresh TLS connection still gets 200, showing the listener survived both failed clients.
  auto stream = connect();
  EXPECT_EQ(ServiceProcess::exchange(stream, testing::http::verb::get, "/api/health", "", false)
                .result_int(),
            200);
}

// The key comes from a second certificate, so the service must exit with status 1, name the
// mismatch, and never report "listening".
TEST(TlsListenerStart, AKeyOfAnotherCertificateStopsTheStartWithItsName) {
  const auto first = make_certificate(testing::make_temp_dir());
  const auto second = make_certificate(testing::make_temp_dir());
  const auto started = testing::run_program(
      {QUORVIA_SERVICE_BINARY, "--listen", "127.0.0.1:0", "--data-dir", (first / "var").string(),
       "--tls-listen", "127.0.0.1:0", "--tls-cert", (first / "dev-certificate.pem").string(),
       "--tls-key", (second / "dev-key.pem").string()});
  const std::string& text = started.output;
  EXPECT_EQ(started.exit_status, 1);
  EXPECT_NE(text.find("does not belong to the certificate"), std::string::npos) << text;
  EXPECT_EQ(text.find("\"listening\""), std::string::npos) << text;
  // EXPECT failures do not return early, so both directories are removed either way.
  std::filesystem::remove_all(first);
  std::filesystem::remove_all(second);
}

}  // namespace
}  // namespace quorvia
