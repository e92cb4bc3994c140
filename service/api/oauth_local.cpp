/*
 * Serves a local sign-in form for the Google and Apple start paths. A GET decodes the Base64 JSON
 * sign-in state, checks that its redirect is on an allowed origin, and renders a form whose
 * one-use nonce is recorded in pending_. The entry holds the provider, the state text, a SHA-256
 * of the browser's binder cookie and an expiry. The form's POST removes that nonce under mutex_
 * and requires the same provider, state and binder before the expiry. It then decodes the state
 * again and calls the injected sign-in function. Success answers 303 to the redirect with the
 * cookies the sign-in set and clears the binder; a sign-in error redraws the form with a fresh
 * nonce.
 */
#include "api/oauth_local.h"

#include <sodium.h>

#include <algorithm>
#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>
#include <boost/url/params_view.hpp>
#include <boost/url/parse.hpp>
#include <boost/url/parse_query.hpp>
#include <boost/url/url.hpp>
#include <stdexcept>

#include "api/html.h"
#include "auth/crypto.h"
#include "graphql/error.h"
#include "log.h"

namespace quorvia::api {

namespace http = net::http;
namespace json = boost::json;

namespace {

// The cookie holding a random value that ties a rendered form to the browser that received it;
// pending_ keeps only its hash.
constexpr std::string_view kBinderCookie = "qv_oauth";
// Upper bound on the Base64 state text, checked before any decoding so oversized input is refused
// without work.
constexpr std::size_t kMaxStateBytes = 8192;
// One message for every nonce failure (unknown, expired, wrong provider, browser or state), so the
// page does not tell them apart.
constexpr std::string_view kFormUsed =
    "This sign-in form has expired or was already used. Start the sign-in again from Quorvia.";

// Any provider other than "apple", including the empty one from an unknown path, is titled
// "Google".
std::string_view provider_title(std::string_view provider) {
  return provider == "apple" ? "Apple" : "Google";
}

// Headers for every reply here: no caching of pages that carry nonces and state, no Referer
// carrying the state-bearing URL elsewhere, no framing, no MIME sniffing.
template <class Body>
void common_headers(const net::Request& request, http::response<Body>& response) {
  response.set(http::field::cache_control, "no-store");
  response.set("Referrer-Policy", "no-referrer");
  response.set("X-Frame-Options", "DENY");
  response.set("X-Content-Type-Options", "nosniff");
  response.keep_alive(request.keep_alive());
}

http::message_generator text_page(const net::Request& request, http::status status,
                                  std::string_view title, std::string_view message) {
  http::response<http::string_body> response{status, request.version()};
  common_headers(request, response);
  response.set(http::field::content_type, "text/html; charset=utf-8");
  // This page has no form, so form-action 'none' is added; inline style is allowed because the
  // page styles itself through style attributes.
  response.set("Content-Security-Policy",
               "default-src 'none'; style-src 'unsafe-inline'; frame-ancestors 'none'; "
               "base-uri 'none'; form-action 'none'");
  // The message may be an exception text built from the request's input, so it is escaped like the
  // title.
  response.body() = "<!doctype html><html lang=\"en\"><head><meta charset=\"utf-8\"><title>" +
                    html_escape(title) +
                    "</title></head><body style=\"font-family:system-ui,sans-serif;"
                    "max-width:32rem;margin:4rem auto;padding:0 1rem;color:#1f2937\"><h1 "
                    "style=\"font-size:1.25rem\">" +
                    html_escape(title) + "</h1><p>" + html_escape(message) + "</p></body></html>";
  response.prepare_payload();
  return response;
}

// Absent and null both mean no value; any other non-string type throws a message that start and
// finish show to the person.
std::optional<std::string> optional_text(const json::object& fields, std::string_view key) {
  const auto* value = fields.if_contains(key);
  if (!value || value->is_null()) return std::nullopt;
  if (!value->is_string()) {
    throw std::invalid_argument("The sign-in state's \"" + std::string(key) + "\" must be text.");
  }
  return std::string(value->as_string());
}

// Bytes pass through unsigned char because std::tolower on a negative char is undefined; only
// ASCII letters change.
std::string lower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

// The cookie that binds a page's form to the browser that opened it.
std::string binder_cookie(std::string_view value, std::int64_t max_age, bool secure) {
  // Path limits the cookie to the /api/oauth/ routes and HttpOnly hides it from scripts. An empty
  // value with Max-Age 0, as finish sends, deletes it. Secure is added only when the options ask
  // for it.
  std::string text = std::string(kBinderCookie) + "=" + std::string(value) +
                     "; Path=/api/oauth/; Max-Age=" + std::to_string(max_age) +
                     "; SameSite=Lax; HttpOnly";
  if (secure) text += "; Secure";
  return text;
}

// Exactly 48 characters from 0-9 and a-f. Uppercase or any other length is rejected, and start
// then issues a new binder.
bool is_hex_token(std::string_view text) {
  return text.size() == 48 && std::all_of(text.begin(), text.end(), [](char c) {
           return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
         });
}

}  // namespace

SignInState decode_sign_in_state(std::string_view base64_text) {
  // Every failure throws std::invalid_argument with a sentence meant for the person; start and
  // finish print it on the error page.
  if (base64_text.empty()) throw std::invalid_argument("The sign-in state is missing.");
  if (base64_text.size() > kMaxStateBytes) {
    throw std::invalid_argument("The sign-in state is too long.");
  }
  // A "+" that travelled unencoded in a query arrives as a space.
  std::string text(base64_text);
  std::replace(text.begin(), text.end(), ' ', '+');
  // Decoded Base64 is never longer than its text, so a buffer the text's size fits every variant;
  // it is cut to the decoded length on success.
  std::string decoded(text.size(), '\0');
  bool ok = false;
  // The variants are tried in order and the first success wins: text with "-" or "_" fails both
  // standard variants and decodes as URL-safe.
  for (const int variant :
       {sodium_base64_VARIANT_ORIGINAL, sodium_base64_VARIANT_ORIGINAL_NO_PADDING,
        sodium_base64_VARIANT_URLSAFE, sodium_base64_VARIANT_URLSAFE_NO_PADDING}) {
    std::size_t length = 0;
    if (sodium_base642bin(reinterpret_cast<unsigned char*>(decoded.data()), decoded.size(),
                          text.data(), text.size(), nullptr, &length, nullptr, variant) == 0) {
      decoded.resize(length);
      ok = true;
      break;
    }
  }
  if (!ok) throw std::invalid_argument("The sign-in state is not Base64 text.");
  json::error_code error;
  const json::value document = json::parse(decoded, error);
  if (error || !document.is_object()) {
    throw std::invalid_argument("The sign-in state is not a JSON object.");
  }
  const auto& fields = document.as_object();
  SignInState state;
  state.project = optional_text(fields, "project");
  state.invited = optional_text(fields, "invited");
  // The literal text "undefined" counts as absent, the same as null.
  if (state.invited == "undefined") state.invited.reset();
  state.updated = optional_text(fields, "updated");
  if (const auto* promotion = fields.if_contains("promotion"); promotion && !promotion->is_null()) {
    // Accepts a JSON integer in signed or unsigned form; a fraction such as 1.5, or a string,
    // throws.
    if (promotion->is_int64()) {
      state.promotion = promotion->as_int64();
    } else if (promotion->is_uint64()) {
      state.promotion = static_cast<std::int64_t>(promotion->as_uint64());
    } else {
      throw std::invalid_argument("The sign-in state's \"promotion\" must be a whole number.");
    }
  }
  // authType defaults to "signin" and platform to empty; redirectUri has no default, and empty
  // counts as missing.
  state.auth_type = optional_text(fields, "authType").value_or("signin");
  state.platform = optional_text(fields, "platform").value_or("");
  state.redirect_uri = optional_text(fields, "redirectUri").value_or("");
  if (state.redirect_uri.empty()) {
    throw std::invalid_argument("The sign-in state has no \"redirectUri\".");
  }
  if (const auto* params = fields.if_contains("queryParams"); params && !params->is_null()) {
    if (!params->is_object()) {
      throw std::invalid_argument("The sign-in state's \"queryParams\" must be an object.");
    }
    // Kept as given; allowed_redirect writes these onto the redirect's query.
    state.query_params = params->as_object();
  }
  return state;
}

std::optional<std::string> allowed_redirect(const SignInState& state,
                                            const net::OriginPolicy& origins,
                                            std::string_view host_header) {
  // Returns the redirect with queryParams applied, or nullopt when it is not an absolute http(s)
  // URL on an allowed origin.
  const auto parsed = boost::urls::parse_absolute_uri(state.redirect_uri);
  if (!parsed) return std::nullopt;
  boost::urls::url target(*parsed);
  const std::string scheme = lower(target.scheme());
  if ((scheme != "http" && scheme != "https") || !target.has_authority() || target.has_userinfo() ||
      target.encoded_host().empty()) {
    return std::nullopt;
  }
  const std::string origin = scheme + "://" + lower(target.encoded_host_and_port());
  if (!origins.allows(origin, host_header)) return std::nullopt;
  // Strings go in as is, other values as JSON text, nulls are skipped, and an existing key is
  // replaced: {"tab":"team","n":3,"x":null} on /done?tab=home gives /done?tab=team&n=3.
  for (const auto& [key, value] : state.query_params) {
    if (value.is_null()) continue;
    const std::string text =
        value.is_string() ? std::string(value.as_string()) : json::serialize(value);
    target.params().set(key, text);
  }
  return std::string(target.buffer());
}

LocalIdentity::LocalIdentity(LocalIdentityOptions options, ProviderSignIn sign_in)
    : options_(std::move(options)), sign_in_(std::move(sign_in)) {}

// Exact matches only; handle strips the query first, and any other path gives an empty provider.
std::string_view LocalIdentity::provider_of(std::string_view path) {
  if (path == "/api/oauth/google/start") return "google";
  if (path == "/api/oauth/apple/start") return "apple";
  return {};
}

http::message_generator LocalIdentity::handle(const net::Request& request) {
  const std::string_view target = request.target();
  const std::string_view provider = provider_of(target.substr(0, target.find('?')));
  if (request.method() == http::verb::get) return start(request, provider);
  // Both methods share one path: GET draws the form and POST receives it, since the form posts
  // back to where it was served.
  if (request.method() == http::verb::post) return finish(request, provider);
  auto response = text_page(request, http::status::method_not_allowed, "Method not allowed",
                            "Open this page with GET; its form sends POST.");
  return response;
}

http::message_generator LocalIdentity::start(const net::Request& request,
                                             std::string_view provider) {
  std::string state_text;
  // A request without a "state" parameter leaves the text empty, and decoding reports it as
  // missing.
  if (const auto parsed = boost::urls::parse_origin_form(request.target())) {
    const auto params = parsed->params();
    if (const auto found = params.find("state"); found != params.end()) {
      state_text = (*found).value;
    }
  }
  SignInState state;
  try {
    state = decode_sign_in_state(state_text);
  } catch (const std::invalid_argument& problem) {
    return text_page(request, http::status::bad_request, "Sign-in cannot start", problem.what());
  }
  // Checked here as well as in finish, so no form is drawn for a redirect the POST would refuse.
  if (!allowed_redirect(state, options_.origins, request[http::field::host])) {
    return text_page(request, http::status::bad_request, "Sign-in cannot start",
                     "The sign-in state's redirectUri is not on an allowed page origin.");
  }
  // One binding cookie per browser serves every page it opens.
  const auto cookies = parse_cookie_header(request[http::field::cookie]);
  std::string binder;
  // Only a well-formed cookie is reused; otherwise page mints a new binder and sets it.
  if (const auto found = cookies.find(kBinderCookie);
      found != cookies.end() && is_hex_token(found->second)) {
    binder = found->second;
  }
  return page(request, provider, state_text, state, std::move(binder), http::status::ok, {});
}

http::message_generator LocalIdentity::page(const net::Request& request, std::string_view provider,
                                            const std::string& state_text, const SignInState& state,
                                            std::string binder, http::status status,
                                            std::string_view error, std::string_view email,
                                            std::string_view full_name) {
  // An empty binder means the browser brought no usable one: a new value is drawn and sent as a
  // cookie below.
  const bool new_binder = binder.empty();
  if (new_binder) binder = auth::random_hex(24);
  const std::string nonce = auth::random_hex(24);
  const std::int64_t now = auth::unix_now();
  {
    const std::lock_guard lock(mutex_);
    // Expired forms are purged on every render, under the same lock that finish takes to consume
    // nonces.
    std::erase_if(pending_, [now](const auto& entry) { return entry.second.expires_at <= now; });
    // Forms nobody posts must not pile up: the oldest goes first.
    while (pending_.size() >= options_.max_pending_forms) {
      pending_.erase(std::min_element(
          pending_.begin(), pending_.end(),
          [](const auto& a, const auto& b) { return a.second.expires_at < b.second.expires_at; }));
    }
    // The nonce keys the entry; storing the binder's hash keeps the cookie value itself out of
    // pending_.
    pending_[nonce] = PendingForm{std::string(provider), state_text, auth::sha256_hex(binder),
                                  now + options_.form_seconds};
  }
  const std::string title =
      "Sign in with " + std::string(provider_title(provider)) + " (local identity)";
  std::string destination = state.redirect_uri;
  if (const auto parsed = boost::urls::parse_absolute_uri(state.redirect_uri)) {
    destination =
        std::string(parsed->scheme()) + "://" + std::string(parsed->encoded_host_and_port());
  }
  std::string html =
      R"(<!doctype html>
<html lang="en">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>)" +
      html_escape(title) + R"(</title>
<style>
  body { font-family: system-ui, -apple-system, "Segoe UI", sans-serif; background: #f3f4f6;
         color: #1f2937; margin: 0; display: flex; min-height: 100vh; align-items: center;
         justify-content: center; }
  main { background: #fff; border-radius: 12px; box-shadow: 0 4px 24px rgba(0,0,0,.08);
         padding: 2rem 2.25rem; width: min(26rem, calc(100vw - 2rem)); box-sizing: border-box; }
  h1 { font-size: 1.25rem; margin: 0 0 .5rem; }
  p.note { font-size: .875rem; color: #4b5563; margin: 0 0 1.5rem; line-height: 1.4; }
  label { display: block; font-size: .875rem; font-weight: 600; margin-bottom: 1rem; }
  input[type=email], input[type=text] { display: block; width: 100%; box-sizing: border-box;
         margin-top: .375rem; padding: .625rem .75rem; border: 1px solid #d1d5db;
         border-radius: 8px; font: inherit; font-weight: 400; }
  button { width: 100%; padding: .7rem; border: 0; border-radius: 8px; background: #2563eb;
           color: #fff; font: inherit; font-weight: 600; cursor: pointer; }
  p.error { background: #fef2f2; color: #b91c1c; border-radius: 8px; padding: .625rem .75rem;
            font-size: .875rem; margin: 0 0 1rem; }
  p.back { font-size: .75rem; color: #6b7280; margin: 1rem 0 0; text-align: center; }
</style>
</head>
<body>
<main>
<h1>)" +
      html_escape(title) + R"(</h1>
<p class="note">This Quorvia service cannot reach )" +
      std::string(provider_title(provider)) +
      R"( here, so it plays the identity provider itself, on this machine. Enter the account to sign in as; no password is asked.</p>
)";
  // The error paragraph appears only when finish redraws the form after a failed sign-in.
  if (!error.empty()) html += "<p class=\"error\" role=\"alert\">" + html_escape(error) + "</p>\n";
  // "start" is relative, so a page served at /api/oauth/google/start posts back to that same path,
  // which handle routes to finish.
  html += R"(<form method="post" action="start">
<input type="hidden" name="nonce" value=")" +
          nonce + R"(">
<input type="hidden" name="state" value=")" +
          html_escape(state_text) + R"(">
<label>E-mail address<input type="email" name="email" required autocomplete="email" autofocus value=")" +
          html_escape(email) + R"("></label>
<label>Full name<input type="text" name="fullname" required autocomplete="name" value=")" +
          html_escape(full_name) + R"("></label>
<button type="submit">Continue</button>
</form>
<p class="back">You will return to )" +
          html_escape(destination) + R"(.</p>
</main>
</body>
</html>
)";
  http::response<http::string_body> response{status, request.version()};
  common_headers(request, response);
  response.set(http::field::content_type, "text/html; charset=utf-8");
  // No form-action: browsers would apply it to the redirect back to the page's origin too.
  response.set("Content-Security-Policy",
               "default-src 'none'; style-src 'unsafe-inline'; frame-ancestors 'none'; "
               "base-uri 'none'");
  // The cookie lasts as long as a form, form_seconds; a reused binder gets no new cookie.
  if (new_binder) {
    response.insert(http::field::set_cookie,
                    binder_cookie(binder, options_.form_seconds, options_.secure_cookies));
  }
  response.body() = std::move(html);
  response.prepare_payload();
  return response;
}

http::message_generator LocalIdentity::finish(const net::Request& request,
                                              std::string_view provider) {
  const std::string_view content_type = request[http::field::content_type];
  // A prefix match, so a trailing "; charset=utf-8" is accepted.
  if (!content_type.starts_with("application/x-www-form-urlencoded")) {
    return text_page(request, http::status::bad_request, "Sign-in failed",
                     "Send the sign-in form as application/x-www-form-urlencoded.");
  }
  std::map<std::string, std::string, std::less<>> form;
  // space_as_plus turns "+" into spaces, as form encoding requires; a body that cannot be parsed
  // gets 400.
  if (const auto parsed = boost::urls::parse_query(request.body())) {
    boost::urls::encoding_opts form_encoding;
    form_encoding.space_as_plus = true;
    for (const auto& param : *parsed) {
      // The first of a repeated field counts.
      form.emplace(param.key.decode(form_encoding), param.value.decode(form_encoding));
    }
  } else {
    return text_page(request, http::status::bad_request, "Sign-in failed",
                     "The sign-in form could not be read.");
  }
  // An absent field reads as empty text.
  const auto field = [&form](std::string_view name) {
    const auto found = form.find(name);
    return found == form.end() ? std::string() : found->second;
  };

  // The nonce works once, for the provider, state and browser it was made for.
  const auto cookies = parse_cookie_header(request[http::field::cookie]);
  const auto binder = cookies.find(kBinderCookie);
  PendingForm pending;
  {
    const std::lock_guard lock(mutex_);
    // The nonce is removed before any other check, so even a failing POST uses it up; sending the
    // same form again gets kFormUsed.
    const auto found = pending_.find(field("nonce"));
    if (found == pending_.end()) {
      return text_page(request, http::status::bad_request, "Sign-in failed", kFormUsed);
    }
    pending = std::move(found->second);
    pending_.erase(found);
  }
  // The provider must match the path and the expiry must not have passed. The binder cookie must
  // be present with a matching hash, compared in constant time, and the form's state must be the
  // text the form was made with.
  if (pending.provider != provider || pending.expires_at <= auth::unix_now() ||
      binder == cookies.end() ||
      !auth::constant_time_equal(auth::sha256_hex(binder->second), pending.binder_hash) ||
      pending.state != field("state")) {
    return text_page(request, http::status::bad_request, "Sign-in failed", kFormUsed);
  }
  SignInState state;
  std::optional<std::string> location;
  try {
    // Decoded again from the stored text, since pending_ keeps only the text; location now carries
    // the queryParams.
    state = decode_sign_in_state(pending.state);
    location = allowed_redirect(state, options_.origins, request[http::field::host]);
  } catch (const std::invalid_argument& problem) {
    return text_page(request, http::status::bad_request, "Sign-in failed", problem.what());
  }
  if (!location) {
    return text_page(request, http::status::bad_request, "Sign-in failed",
                     "The sign-in state's redirectUri is not on an allowed page origin.");
  }

  // The sign-in function receives the request's cookies and peer address and leaves the cookies it
  // wants sent in set_cookies.
  RequestContext context;
  context.cookies = cookies;
  context.client_address = std::string(request[net::kPeerAddressField]);
  const std::string email = field("email");
  const std::string full_name = field("fullname");
  try {
    // A state naming a project (an invitation page) joins it inside the sign-in: see
    // Accounts::sign_in_with_provider and schema/projects.h.
    sign_in_(context, provider, email, full_name, state);
  } catch (const graphql::GraphQLError& problem) {
    // The person may correct the form: a fresh one, with what they typed and why it failed.
    return page(request, provider, pending.state, state, binder->second, http::status::bad_request,
                problem.what(), email, full_name);
  }

  // 303 See Other makes the browser follow the location with a GET rather than repeating the POST.
  http::response<http::empty_body> response{http::status::see_other, request.version()};
  common_headers(request, response);
  response.set(http::field::location, *location);
  for (const auto& cookie : context.set_cookies) response.insert(http::field::set_cookie, cookie);
  // Clearing the binder also invalidates every other form this browser still has open, since their
  // binder check then fails.
  response.insert(http::field::set_cookie, binder_cookie("", 0, options_.secure_cookies));
  response.prepare_payload();
  return response;
}

}  // namespace quorvia::api
