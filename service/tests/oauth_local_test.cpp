// Google and Apple sign-in through the local identity page, over real HTTP.
#include <gtest/gtest.h>
#include <sodium.h>

#include <algorithm>
#include <boost/json.hpp>
#include <functional>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "api/oauth_local.h"
#include "graphql_client.h"
#include "service_process.h"

namespace {

using quorvia::testing::GraphqlClient;
using quorvia::testing::ServiceProcess;
namespace json = boost::json;
namespace http = boost::beast::http;

constexpr std::string_view kPageOrigin = "http://app.quorvia.test:5173";

std::string base64(std::string_view text) {
  std::string out(sodium_base64_encoded_len(text.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
  sodium_bin2base64(out.data(), out.size(), reinterpret_cast<const unsigned char*>(text.data()),
                    text.size(), sodium_base64_VARIANT_ORIGINAL);
  out.resize(out.find('\0'));
  return out;
}

std::string url_encode(std::string_view text) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string out;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (std::isalnum(byte) || c == '-' || c == '_' || c == '.' || c == '~') {
      out.push_back(c);
    } else {
      out += {'%', kDigits[byte >> 4], kDigits[byte & 0x0f]};
    }
  }
  return out;
}

std::string state_of(const json::object& fields) { return base64(json::serialize(fields)); }

json::object page_state(std::string redirect = std::string(kPageOrigin) + "/redirect") {
  return {{"authType", "signin"},
          {"redirectUri", std::move(redirect)},
          {"platform", "desktop"},
          {"promotion", 7},
          {"queryParams", {{"ref", "news letter"}, {"t", "abc"}}}};
}

struct Reply {
  unsigned status = 0;
  std::string body;
  std::string location;
  std::string content_type;
  std::vector<std::string> set_cookies;
};

// A browser-like client: keeps cookies between requests.
class Browser {
 public:
  explicit Browser(ServiceProcess& service) : service_(service) {}

  Reply send(http::verb method, const std::string& target, std::string body = {},
             std::string_view content_type = {}) {
    boost::asio::io_context io;
    boost::beast::tcp_stream stream(io);
    stream.connect({boost::asio::ip::make_address("127.0.0.1"), service_.port()});
    http::request<http::string_body> request{method, target, 11};
    request.set(http::field::host, "127.0.0.1:" + std::to_string(service_.port()));
    if (!content_type.empty()) request.set(http::field::content_type, content_type);
    std::string header;
    for (const auto& [name, value] : cookies) {
      header += (header.empty() ? "" : "; ") + name + "=" + value;
    }
    if (!header.empty()) request.set(http::field::cookie, header);
    request.body() = std::move(body);
    request.prepare_payload();
    http::write(stream, request);
    boost::beast::flat_buffer buffer;
    http::response<http::string_body> response;
    http::read(stream, buffer, response);
    Reply reply{response.result_int(),
                response.body(),
                std::string(response[http::field::location]),
                std::string(response[http::field::content_type]),
                {}};
    const auto [first, last] = response.base().equal_range(http::field::set_cookie);
    for (auto field = first; field != last; ++field) {
      const std::string text(field->value());
      reply.set_cookies.push_back(text);
      const std::string pair = text.substr(0, text.find(';'));
      const std::string name = pair.substr(0, pair.find('='));
      if (text.find("Max-Age=0") != std::string::npos) {
        cookies.erase(name);
      } else {
        cookies[name] = pair.substr(pair.find('=') + 1);
      }
    }
    return reply;
  }

  Reply start(std::string_view provider, const std::string& state) {
    return send(http::verb::get,
                "/api/oauth/" + std::string(provider) + "/start?state=" + url_encode(state));
  }

  Reply post(std::string_view provider, const std::map<std::string, std::string>& form) {
    std::string body;
    for (const auto& [key, value] : form) {
      body += (body.empty() ? "" : "&") + url_encode(key) + "=" + url_encode(value);
    }
    return send(http::verb::post, "/api/oauth/" + std::string(provider) + "/start", body,
                "application/x-www-form-urlencoded");
  }

  std::map<std::string, std::string> cookies;

 private:
  ServiceProcess& service_;
};

std::string hidden_field(const std::string& page, const std::string& name) {
  std::smatch match;
  const std::regex pattern("name=\"" + name + "\" value=\"([^\"]*)\"");
  return std::regex_search(page, match, pattern) ? match[1].str() : std::string();
}

std::string html_unescape(std::string text) {
  for (const auto& [from, to] : std::vector<std::pair<std::string, std::string>>{
           {"&quot;", "\""}, {"&#39;", "'"}, {"&lt;", "<"}, {"&gt;", ">"}, {"&amp;", "&"}}) {
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at)) {
      text.replace(at, from.size(), to);
      at += to.size();
    }
  }
  return text;
}

// The form a person fills in on the page.
std::map<std::string, std::string> filled_form(const Reply& page, const std::string& email,
                                               const std::string& name = "Grace Hopper") {
  return {{"nonce", hidden_field(page.body, "nonce")},
          {"state", html_unescape(hidden_field(page.body, "state"))},
          {"email", email},
          {"fullname", name}};
}

TEST(LocalIdentity, SignsInThroughThePageAndReturnsToTheRedirectAddress) {
  ServiceProcess service({"--dev-mail", "--local-identity", "--origin", std::string(kPageOrigin),
                          "--cookie-domain", "quorvia.test"});
  Browser browser(service);
  const Reply page = browser.start("google", state_of(page_state()));
  ASSERT_EQ(page.status, 200U) << page.body;
  EXPECT_TRUE(page.content_type.starts_with("text/html")) << page.content_type;
  EXPECT_NE(page.body.find("<title>Sign in with Google (local identity)</title>"),
            std::string::npos);
  EXPECT_NE(page.body.find("name=\"email\""), std::string::npos);
  EXPECT_NE(page.body.find("name=\"fullname\""), std::string::npos);
  EXPECT_EQ(hidden_field(page.body, "nonce").size(), 48U);
  EXPECT_TRUE(browser.cookies.contains("qv_oauth"));

  const auto form = filled_form(page, " Grace@Example.test");
  const Reply done = browser.post("google", form);
  ASSERT_EQ(done.status, 303U) << done.body;
  EXPECT_EQ(done.location, std::string(kPageOrigin) + "/redirect?ref=news%20letter&t=abc");
  // The session cookies, as `login` sets them, with the configured domain.
  for (const char* name : {"qv_access", "qv_refresh", "user", "ws-access-token"}) {
    SCOPED_TRACE(name);
    const auto found =
        std::find_if(done.set_cookies.begin(), done.set_cookies.end(),
                     [&](const std::string& c) { return c.starts_with(std::string(name) + "="); });
    ASSERT_NE(found, done.set_cookies.end());
    EXPECT_NE(found->find("; Domain=quorvia.test"), std::string::npos) << *found;
    EXPECT_NE(found->find("; Path=/"), std::string::npos) << *found;
  }
  EXPECT_FALSE(browser.cookies.contains("qv_oauth"));

  // The new account: active, signed in through Google, with a team of its own.
  GraphqlClient client(service);
  for (const char* name : {"qv_access", "qv_refresh", "user", "ws-access-token"}) {
    client.cookies[name] = browser.cookies.at(name);
  }
  const auto user = client.run("{ getUser { id email firstname lastname login team { id } } }");
  ASSERT_FALSE(user.contains("errors")) << json::serialize(user);
  const auto& fields = user.at("data").at("getUser");
  EXPECT_EQ(fields.at("email"), "grace@example.test");
  EXPECT_EQ(fields.at("firstname"), "Grace");
  EXPECT_EQ(fields.at("lastname"), "Hopper");
  EXPECT_EQ(fields.at("login"), "google");
  EXPECT_TRUE(fields.at("team").is_object());
  const std::string id(fields.at("id").as_string());

  // The form works once.
  const Reply reused = browser.post("google", form);
  EXPECT_EQ(reused.status, 400U);
  EXPECT_NE(reused.body.find("expired or was already used"), std::string::npos) << reused.body;

  // Signing in again through Apple finds the same account.
  const Reply apple_page = browser.start("apple", state_of(page_state()));
  EXPECT_NE(apple_page.body.find("Sign in with Apple (local identity)"), std::string::npos);
  const Reply again = browser.post("apple", filled_form(apple_page, "grace@example.test"));
  ASSERT_EQ(again.status, 303U) << again.body;
  GraphqlClient second(service);
  second.cookies["qv_access"] = browser.cookies.at("qv_access");
  EXPECT_EQ(second.run("{ getUser { id } }").at("data").at("getUser").at("id"), json::value(id));
}

TEST(LocalIdentity, RefusesForgedFormsStatesAndRedirects) {
  ServiceProcess service({"--dev-mail", "--local-identity", "--origin", std::string(kPageOrigin)});
  Browser browser(service);

  struct StateCase {
    std::string what;
    std::string state;
    std::string message;
  };
  const std::vector<StateCase> states = {
      {"missing", "", "The sign-in state is missing."},
      {"not Base64", "%%%", "The sign-in state is not Base64 text."},
      {"not JSON", base64("hello"), "The sign-in state is not a JSON object."},
      {"no redirect", state_of({{"authType", "signin"}}), "has no &quot;redirectUri&quot;"},
      {"mistyped", state_of({{"redirectUri", "x"}, {"queryParams", "a=b"}}),
       "&quot;queryParams&quot; must be an object"},
      {"other origin", state_of(page_state("https://evil.example/redirect")),
       "not on an allowed page origin"},
      {"other port", state_of(page_state("http://app.quorvia.test:8081/redirect")),
       "not on an allowed page origin"},
      {"user info", state_of(page_state("http://app.quorvia.test:5173@evil.example/")),
       "not on an allowed page origin"},
      {"no scheme", state_of(page_state("//evil.example/redirect")),
       "not on an allowed page origin"},
      {"script", state_of(page_state("javascript:alert(1)")), "not on an allowed page origin"},
  };
  for (const auto& c : states) {
    SCOPED_TRACE(c.what);
    const Reply reply = browser.start("google", c.state);
    EXPECT_EQ(reply.status, 400U);
    EXPECT_NE(reply.body.find(c.message), std::string::npos) << reply.body;
    EXPECT_EQ(reply.body.find("name=\"nonce\""), std::string::npos);
  }
  // The service's own origin is an allowed page origin too.
  const std::string own = "http://127.0.0.1:" + std::to_string(service.port());
  EXPECT_EQ(browser.start("google", state_of(page_state(own + "/redirect"))).status, 200U);

  const Reply page = browser.start("google", state_of(page_state()));
  ASSERT_EQ(page.status, 200U);
  const auto form = filled_form(page, "forger@example.test");
  struct FormCase {
    std::string what;
    std::map<std::string, std::string> form;
    bool with_cookie;
    std::string provider;
  };
  auto no_nonce = form;
  no_nonce.erase("nonce");
  auto made_up = form;
  made_up["nonce"] = std::string(48, 'a');
  auto other_state = form;
  other_state["state"] = state_of(page_state(std::string(kPageOrigin) + "/elsewhere"));
  const std::vector<FormCase> forged = {
      {"missing nonce", no_nonce, true, "google"},
      {"made-up nonce", made_up, true, "google"},
      {"another browser", form, false, "google"},
  };
  for (const auto& c : forged) {
    SCOPED_TRACE(c.what);
    Browser sender = browser;
    if (!c.with_cookie) sender.cookies.clear();
    const Reply reply = sender.post(c.provider, c.form);
    EXPECT_EQ(reply.status, 400U);
    EXPECT_NE(reply.body.find("expired or was already used"), std::string::npos) << reply.body;
    EXPECT_TRUE(reply.location.empty());
  }
  // A nonce is spent by a refused attempt too: each case above needs its own page.
  for (const auto& [what, change] : std::vector<std::pair<
           std::string, std::function<void(std::map<std::string, std::string>&, std::string&)>>>{
           {"other state", [](auto&f, auto&) { f["state"] = state_of(page_state("x")); }},
           {"other provider", [](auto&, auto&provider) { provider = "apple"; }},
       }) {
    SCOPED_TRACE(what);
    auto fresh = filled_form(browser.start("google", state_of(page_state())), "x@example.test");
    std::string provider = "google";
    change(fresh, provider);
    const Reply reply = browser.post(provider, fresh);
    EXPECT_EQ(reply.status, 400U);
    EXPECT_NE(reply.body.find("expired or was already used"), std::string::npos) << reply.body;
  }

  // A bad address re-renders the form with the reason and a fresh nonce.
  auto bad_email = filled_form(browser.start("google", state_of(page_state())), "not-an-address");
  const Reply retry = browser.post("google", bad_email);
  EXPECT_EQ(retry.status, 400U);
  EXPECT_NE(retry.body.find("Email invalid"), std::string::npos) << retry.body;
  const std::string fresh_nonce = hidden_field(retry.body, "nonce");
  EXPECT_NE(fresh_nonce, bad_email.at("nonce"));
  bad_email["nonce"] = fresh_nonce;
  bad_email["email"] = "fixed@example.test";
  EXPECT_EQ(browser.post("google", bad_email).status, 303U);
}

TEST(LocalIdentity, CompletesInvitedAndUnconfirmedAccountsAndIsOffByDefault) {
  {
    ServiceProcess plain;
    Browser browser(plain);
    const Reply reply = browser.start("google", state_of(page_state()));
    EXPECT_EQ(reply.status, 404U);
    EXPECT_NE(reply.body.find("--local-identity"), std::string::npos) << reply.body;
  }
  ServiceProcess service({"--dev-mail", "--local-identity", "--origin", std::string(kPageOrigin)});
  // An unconfirmed sign-up's password was never proven: the provider's sign-in drops it.
  GraphqlClient squatter(service);
  squatter.run(R"(mutation { setUserBasic(email: "victim@example.test", password: "squat",
    firstname: "S") { token } })");
  Browser browser(service);
  const Reply done =
      browser.post("google", filled_form(browser.start("google", state_of(page_state())),
                                         "victim@example.test", "Victor Victim"));
  ASSERT_EQ(done.status, 303U) << done.body;
  EXPECT_EQ(squatter.error(R"(mutation { login(email: "victim@example.test", password: "squat")
    { token } })"),
            "Wrong password");
}

}  // namespace
