#pragma once

// Google and Apple sign-in through a local identity page. The service cannot reach Google or
// Apple here, so it plays the provider itself, on this machine: the start address answers a
// page asking for an e-mail address and a full name, and posting it signs that person in
// (making the account as sign-up does) and returns to the page's redirect address.
// Anyone who reaches the page can sign in as any address: development and tests only.

#include <boost/json/object.hpp>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "api/request_context.h"
#include "net/http_server.h"
#include "net/origin_policy.h"

namespace quorvia::api {

// The sign-in state a page sends along: Base64 text of a JSON object.
struct SignInState {
  std::optional<std::string> project;
  std::optional<std::string> invited;
  std::optional<std::string> updated;
  std::optional<std::int64_t> promotion;
  std::string auth_type;
  std::string redirect_uri;
  std::string platform;
  boost::json::object query_params;
};

// Decodes a state; throws std::invalid_argument with a message meant for the person.
SignInState decode_sign_in_state(std::string_view base64_text);

// The state's redirect address with its query parameters added, when that address is on an
// allowed page origin (`host_header` names the service's own); nullopt otherwise.
std::optional<std::string> allowed_redirect(const SignInState& state,
                                            const net::OriginPolicy& origins,
                                            std::string_view host_header);

// Signs in a person the provider vouched for and sets the session cookies on the context;
// with the state's `project` and `invited` (from an invitation page) it joins that project.
// Returns the user id, or throws graphql::GraphQLError with a message for the person.
using ProviderSignIn = std::function<std::string(RequestContext& context, std::string_view provider,
                                                 std::string_view email, std::string_view full_name,
                                                 const SignInState& state)>;

struct LocalIdentityOptions {
  net::OriginPolicy origins{{}};    // where a redirect address may point
  std::int64_t form_seconds = 600;  // how long a page's form may be posted
  bool secure_cookies = false;      // the binding cookie carries Secure
  std::size_t max_pending_forms = 10000;
};

class LocalIdentity {
 public:
  LocalIdentity(LocalIdentityOptions options, ProviderSignIn sign_in);

  // The provider a path belongs to ("google" or "apple"), or empty for any other path.
  static std::string_view provider_of(std::string_view path);

  // GET: the identity page; POST: the form it sends.
  net::http::message_generator handle(const net::Request& request);

 private:
  struct PendingForm {
    std::string provider;
    std::string state;
    std::string binder_hash;  // SHA-256 of the browser's binding cookie
    std::int64_t expires_at = 0;
  };

  net::http::message_generator start(const net::Request& request, std::string_view provider);
  net::http::message_generator finish(const net::Request& request, std::string_view provider);
  // A page with a fresh one-time form; `binder` is the browser's binding cookie (made when
  // empty).
  net::http::message_generator page(const net::Request& request, std::string_view provider,
                                    const std::string& state_text, const SignInState& state,
                                    std::string binder, net::http::status status,
                                    std::string_view error, std::string_view email = {},
                                    std::string_view full_name = {});

  LocalIdentityOptions options_;
  ProviderSignIn sign_in_;
  std::mutex mutex_;
  std::map<std::string, PendingForm, std::less<>> pending_;  // by nonce
};

}  // namespace quorvia::api
