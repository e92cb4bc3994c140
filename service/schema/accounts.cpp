#include "schema/accounts.h"

#include <algorithm>
#include <boost/json/serialize.hpp>
#include <cctype>
#include <chrono>
#include <ctime>
#include <optional>

#include "auth/crypto.h"
#include "graphql/error.h"
#include "log.h"

namespace quorvia::schema {

namespace json = boost::json;
using api::RequestContext;
using graphql::GraphQLError;

bool RateLimiter::allow(const std::string& key, std::int64_t now) {
  auto& times = attempts_[key];
  while (!times.empty() && times.front() <= now - window_) times.pop_front();
  if (static_cast<int>(times.size()) >= limit_) return false;
  times.push_back(now);
  // Keep the map from growing without bound: forget keys whose window has passed.
  if (attempts_.size() > 100000) {
    std::erase_if(attempts_, [&](const auto& entry) {
      return entry.second.empty() || entry.second.back() <= now - window_;
    });
  }
  return true;
}

namespace {

constexpr std::string_view kRefreshCookie = "qv_refresh";
constexpr std::string_view kNotAuthorised = "Not authorised";
constexpr std::string_view kTooManyAttempts = "Too many attempts. Try again in a few minutes.";

std::string iso_now() {
  const auto now = std::chrono::system_clock::now();
  const auto millis =
      std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm parts{};
  gmtime_r(&seconds, &parts);
  char text[32];
  const auto length = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &parts);
  char result[40];
  (void)std::snprintf(result, sizeof result, "%.*s.%03dZ", static_cast<int>(length), text,
                      static_cast<int>(millis));
  return result;
}

RequestContext& caller(void* context) {
  if (!context) throw GraphQLError(std::string(kNotAuthorised));
  return *static_cast<RequestContext*>(context);
}

std::optional<std::string> text_arg(const json::object& args, std::string_view name) {
  const auto* value = args.if_contains(name);
  if (!value || !value->is_string()) return std::nullopt;
  return std::string(value->as_string());
}

std::optional<bool> bool_arg(const json::object& args, std::string_view name) {
  const auto* value = args.if_contains(name);
  if (!value || !value->is_bool()) return std::nullopt;
  return value->as_bool();
}

std::string clean_email(std::string_view text) {
  std::string email;
  for (const char c : text) {
    if (!std::isspace(static_cast<unsigned char>(c))) {
      email.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    }
  }
  return email;
}

bool looks_like_email(std::string_view email) {
  const auto at = email.find('@');
  return at != std::string_view::npos && at > 0 && email.find('.', at) != std::string_view::npos &&
         email.back() != '.' && email.size() <= 254;
}

std::string url_encode(std::string_view text) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string out;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (std::isalnum(byte) || c == '-' || c == '_' || c == '.' || c == '~') {
      out.push_back(c);
    } else {
      out.push_back('%');
      out.push_back(kDigits[byte >> 4]);
      out.push_back(kDigits[byte & 0x0f]);
    }
  }
  return out;
}

json::value nullable_text(const store::Statement& row, int index) {
  if (row.column_is_null(index)) return nullptr;
  return json::value(row.column_text(index));
}

// The columns user_json reads, in order.
constexpr std::string_view kUserColumns =
    "id, email, firstname, lastname, profile_img, state, language, theme, role, description, "
    "currency, rate, logged, login, device_id, current_team_id, created_at, updated_at";

}  // namespace

Accounts::Accounts(store::SqliteDatabase& db, bus::EventBus& bus, AccountsOptions options)
    : db_(db), bus_(bus), options_(std::move(options)) {}

void Accounts::authenticate(RequestContext& context, std::string_view access_token) const {
  context.user_id.clear();
  if (access_token.empty()) {
    context.auth_error = "No access token";
    return;
  }
  auth::AccessClaims claims;
  switch (auth::verify_access_token(options_.jwt_secret, access_token, auth::unix_now(), claims)) {
    case auth::TokenCheck::expired:
      context.auth_error = "jwt expired";
      return;
    case auth::TokenCheck::invalid:
      context.auth_error = "Token expired or invalid";
      return;
    case auth::TokenCheck::valid:
      break;
  }
  auto exists = db_.prepare("SELECT 1 FROM users WHERE id = ? AND state = 'active'");
  exists.bind(1, claims.user_id);
  if (!exists.step()) {
    context.auth_error = "Token expired or invalid";
    return;
  }
  context.user_id = claims.user_id;
}

json::array Accounts::outbox(std::string_view recipient) {
  auto rows = db_.prepare(
      "SELECT recipient, subject, body, link, created_at FROM outbox_mails "
      "WHERE ?1 = '' OR recipient = ?1 ORDER BY id");
  rows.bind(1, recipient);
  json::array mails;
  while (rows.step()) {
    mails.push_back(json::object{{"to", rows.column_text(0)},
                                 {"subject", rows.column_text(1)},
                                 {"body", rows.column_text(2)},
                                 {"link", nullable_text(rows, 3)},
                                 {"createdAt", rows.column_text(4)}});
  }
  return mails;
}

namespace {

// Everything the resolvers share; built once, captured by each resolver.
class AccountsResolvers {
 public:
  AccountsResolvers(store::SqliteDatabase& db, bus::EventBus& bus, const AccountsOptions& options,
                    RateLimiter& sign_in_per_address, RateLimiter& sign_in_per_client,
                    RateLimiter& mail_per_address, RateLimiter& mail_per_client,
                    RateLimiter& lookups_per_client)
      : db_(db),
        bus_(bus),
        options_(options),
        sign_in_per_address_(sign_in_per_address),
        sign_in_per_client_(sign_in_per_client),
        mail_per_address_(mail_per_address),
        mail_per_client_(mail_per_client),
        lookups_per_client_(lookups_per_client) {}

  // ---- sessions ----

  std::string cookie(std::string_view name, std::string_view value, bool http_only,
                     std::int64_t max_age) const {
    std::string text = std::string(name) + "=" + std::string(value) +
                       "; Path=/; Max-Age=" + std::to_string(max_age) + "; SameSite=Lax";
    if (http_only) text += "; HttpOnly";
    if (options_.secure_cookies) text += "; Secure";
    return text;
  }

  void clear_cookies(RequestContext& context) const {
    for (const std::string_view name : {kAccessCookie, kRefreshCookie}) {
      context.set_cookies.push_back(cookie(name, "", true, 0));
    }
    for (const std::string_view name : {"user", "ws-access-token"}) {
      context.set_cookies.push_back(cookie(name, "", false, 0));
    }
  }

  // Signs the user in: a new refresh token, an access token and the four cookies.
  std::string start_session(RequestContext& context, const std::string& user_id) {
    const std::int64_t now = auth::unix_now();
    const std::string refresh = auth::random_hex(32);
    auto insert = db_.prepare(
        "INSERT INTO refresh_tokens (token_hash, user_id, expires_at, created_at) "
        "VALUES (?, ?, ?, ?)");
    insert.bind(1, auth::sha256_hex(refresh))
        .bind(2, user_id)
        .bind(3, now + options_.refresh_token_seconds)
        .bind(4, now);
    insert.step();
    std::string access = auth::sign_access_token(options_.jwt_secret, user_id, now,
                                                 now + options_.access_token_seconds);
    // The readable cookies live as long as the session; the token's own expiry asks for a
    // refresh, so the page never sees "user" without a way to renew it.
    const std::int64_t lifetime = options_.refresh_token_seconds;
    context.set_cookies.push_back(cookie(kAccessCookie, access, true, lifetime));
    context.set_cookies.push_back(cookie(kRefreshCookie, refresh, true, lifetime));
    context.set_cookies.push_back(cookie("ws-access-token", access, false, lifetime));
    const json::object user_cookie{{"id", user_id}, {"teamId", current_team(user_id)}};
    context.set_cookies.push_back(
        cookie("user", url_encode(json::serialize(user_cookie)), false, lifetime));
    context.user_id = user_id;
    return access;
  }

  const std::string& require_user(void* raw) const {
    RequestContext& context = caller(raw);
    if (!context.signed_in()) {
      if (context.auth_error == "No access token" && !context.over_socket) {
        // Without this the sign-in page would bounce back to "/" on the stale "user" cookie.
        context.set_cookies.push_back(cookie("user", "", false, 0));
        context.set_cookies.push_back(cookie("ws-access-token", "", false, 0));
      }
      throw GraphQLError(context.auth_error);
    }
    return context.user_id;
  }

  void limit(RateLimiter& per_key, const std::string& key, RateLimiter& per_client,
             const RequestContext& context) const {
    const std::int64_t now = auth::unix_now();
    if (!per_client.allow("client:" + context.client_address, now) || !per_key.allow(key, now)) {
      throw GraphQLError(std::string(kTooManyAttempts));
    }
  }

  // ---- reading records ----

  std::string current_team(const std::string& user_id) const {
    auto row = db_.prepare(
        "SELECT u.current_team_id FROM users u JOIN memberships m ON m.team_id = "
        "u.current_team_id AND m.user_id = u.id AND m.status = 'member' WHERE u.id = ?");
    row.bind(1, user_id);
    if (row.step() && !row.column_is_null(0)) return row.column_text(0);
    return {};
  }

  std::optional<std::string> membership(const std::string& team_id,
                                        const std::string& user_id) const {
    auto row = db_.prepare("SELECT status FROM memberships WHERE team_id = ? AND user_id = ?");
    row.bind(1, team_id).bind(2, user_id);
    if (!row.step()) return std::nullopt;
    return row.column_text(0);
  }

  struct UserRow {
    std::string id;
    std::string state;
    std::optional<std::string> password_hash;
  };

  std::optional<UserRow> user_by_email(const std::string& email) const {
    auto row = db_.prepare("SELECT id, state, password_hash FROM users WHERE email = ?");
    row.bind(1, email);
    if (!row.step()) return std::nullopt;
    UserRow user{row.column_text(0), row.column_text(1), std::nullopt};
    if (!row.column_is_null(2)) user.password_hash = row.column_text(2);
    return user;
  }

  // A user as `viewer` may see it: private fields only for the user themself.
  json::value user_json(const std::string& user_id, const std::string& viewer,
                        bool with_team = false) const {
    auto row = db_.prepare("SELECT " + std::string(kUserColumns) + " FROM users WHERE id = ?");
    row.bind(1, user_id);
    if (!row.step()) return nullptr;
    json::object user{
        {"__typename", "User"},
        {"id", row.column_text(0)},
        {"email", row.column_text(1)},
        {"firstname", row.column_text(2)},
        {"lastname", row.column_text(3)},
        {"profileImg", nullable_text(row, 4)},
        {"isAuth", row.column_text(5) == "active"},
        {"language", nullable_text(row, 6)},
        {"theme", nullable_text(row, 7)},
        {"role", nullable_text(row, 8)},
        {"description", nullable_text(row, 9)},
        {"currency", nullable_text(row, 10)},
        {"rate", row.column_is_null(11) ? json::value(nullptr) : json::value(row.column_int(11))},
        {"createdAt", row.column_text(16)},
        {"updatedAt", row.column_text(17)}};
    if (user_id == viewer) {
      user["logged"] = row.column_int(12) != 0;
      user["login"] = row.column_text(13);
      user["deviceId"] = nullable_text(row, 14);
      user["settings"] = settings_json(user_id);
      if (with_team) {
        const std::string team = current_team(user_id);
        user["team"] = team.empty() ? json::value(nullptr) : team_json(team, viewer);
      }
    }
    return user;
  }

  json::array settings_json(const std::string& user_id) const {
    auto rows = db_.prepare(
        "SELECT id, name, active, created_at, updated_at FROM settings WHERE user_id = ? "
        "ORDER BY created_at");
    rows.bind(1, user_id);
    json::array settings;
    while (rows.step()) settings.push_back(setting_row(rows));
    return settings;
  }

  static json::object setting_row(const store::Statement& row) {
    return {{"__typename", "Setting"},         {"id", row.column_text(0)},
            {"name", row.column_text(1)},      {"active", row.column_int(2) != 0},
            {"createdAt", row.column_text(3)}, {"updatedAt", row.column_text(4)}};
  }

  json::value team_json(const std::string& team_id, const std::string& viewer) const {
    auto row = db_.prepare(
        "SELECT id, name, logo, url, author_id, ambient_answers, brain_mention, reports_ai, "
        "created_at FROM teams WHERE id = ?");
    row.bind(1, team_id);
    if (!row.step()) return nullptr;
    json::object team{{"__typename", "Team"},
                      {"id", row.column_text(0)},
                      {"name", row.column_text(1)},
                      {"logo", nullable_text(row, 2)},
                      {"url", nullable_text(row, 3)},
                      {"ambientAnswers", row.column_int(5) != 0},
                      {"brainMention", row.column_int(6) != 0},
                      {"reportsAi", row.column_int(7) != 0},
                      {"storage", 0.0},
                      {"createdAt", row.column_text(8)}};
    const std::string author = row.column_is_null(4) ? std::string() : row.column_text(4);
    json::array users;
    json::array invited;
    auto people = db_.prepare(
        "SELECT u.id, u.email, u.firstname, u.lastname, u.profile_img, m.status, u.state "
        "FROM memberships m JOIN users u ON u.id = m.user_id WHERE m.team_id = ? "
        "ORDER BY m.created_at, u.id");
    people.bind(1, team_id);
    while (people.step()) {
      json::object person{{"__typename", "User"},
                          {"id", people.column_text(0)},
                          {"email", people.column_text(1)},
                          {"firstname", people.column_text(2)},
                          {"lastname", people.column_text(3)},
                          {"profileImg", nullable_text(people, 4)},
                          {"isAuth", people.column_text(6) == "active"}};
      if (people.column_text(5) == "member") users.push_back(person);
      invited.push_back(std::move(person));
    }
    team["users"] = std::move(users);
    team["invited"] = std::move(invited);
    team["author"] = author.empty() ? json::value(nullptr) : user_json(author, viewer);
    return team;
  }

  // ---- mail ----

  std::string page_link(std::string_view path_and_query) const {
    return options_.page_origin + std::string(path_and_query);
  }

  // Makes a single-use link token of `purpose` for the user; earlier unused ones stop working.
  std::string new_link_token(const std::string& user_id, std::string_view purpose) {
    auto drop = db_.prepare(
        "DELETE FROM account_tokens WHERE user_id = ? AND purpose = ? AND used_at IS NULL");
    drop.bind(1, user_id).bind(2, purpose);
    drop.step();
    std::string token = auth::random_hex(24);
    auto insert = db_.prepare(
        "INSERT INTO account_tokens (token_hash, user_id, purpose, expires_at) VALUES (?,?,?,?)");
    insert.bind(1, auth::sha256_hex(token))
        .bind(2, user_id)
        .bind(3, purpose)
        .bind(4, auth::unix_now() + options_.link_seconds);
    insert.step();
    return token;
  }

  void send_mail(const std::string& to, std::string_view subject, std::string_view body,
                 const std::string& link) {
    auto insert = db_.prepare(
        "INSERT INTO outbox_mails (recipient, subject, body, link, created_at) VALUES (?,?,?,?,?)");
    insert.bind(1, to).bind(2, subject).bind(3, body).bind(4, link).bind(5, iso_now());
    insert.step();
  }

  void send_verification(const std::string& user_id, const std::string& email) {
    const std::string token = new_link_token(user_id, "verify");
    const std::string link =
        page_link("/signup/verify?email=" + url_encode(email) + "&token=" + token);
    send_mail(email, "Confirm your e-mail address",
              "Welcome to Quorvia! Open this link to confirm your address: " + link, link);
  }

  // Checks a mailed link token and marks it used. Texts avoid the session-expiry phrases.
  void use_link_token(const std::string& user_id, std::string_view purpose,
                      const std::string& token) {
    auto row = db_.prepare(
        "SELECT expires_at, used_at FROM account_tokens WHERE token_hash = ? AND user_id = ? "
        "AND purpose = ?");
    row.bind(1, auth::sha256_hex(token)).bind(2, user_id).bind(3, purpose);
    if (!row.step()) throw GraphQLError("Link expired or invalid. Ask for a new one.");
    if (!row.column_is_null(1)) throw GraphQLError("Link used");
    if (row.column_int(0) <= auth::unix_now()) {
      throw GraphQLError("Link expired or invalid. Ask for a new one.");
    }
    auto mark = db_.prepare("UPDATE account_tokens SET used_at = ? WHERE token_hash = ?");
    mark.bind(1, auth::unix_now()).bind(2, auth::sha256_hex(token));
    mark.step();
  }

  void publish_user(const std::string& user_id) {
    json::array teams;
    auto rows = db_.prepare("SELECT team_id FROM memberships WHERE user_id = ?");
    rows.bind(1, user_id);
    while (rows.step()) teams.push_back(json::value(rows.column_text(0)));
    bus_.publish("subUser", json::object{{"userId", user_id}, {"teams", std::move(teams)}});
  }

  void publish_team(const std::string& team_id, json::array audience) {
    auto rows = db_.prepare("SELECT user_id FROM memberships WHERE team_id = ?");
    rows.bind(1, team_id);
    while (rows.step()) audience.push_back(json::value(rows.column_text(0)));
    bus_.publish("subTeam", json::object{{"teamId", team_id}, {"audience", std::move(audience)}});
  }

  std::string create_team(const std::string& name, const std::string& author) {
    std::string id = auth::new_object_id();
    auto insert =
        db_.prepare("INSERT INTO teams (id, name, author_id, created_at) VALUES (?,?,?,?)");
    insert.bind(1, id).bind(2, name).bind(3, author).bind(4, iso_now());
    insert.step();
    add_member(id, author, "member");
    return id;
  }

  void add_member(const std::string& team_id, const std::string& user_id, std::string_view status) {
    auto insert = db_.prepare(
        "INSERT INTO memberships (team_id, user_id, status, created_at) VALUES (?,?,?,?) "
        "ON CONFLICT (team_id, user_id) DO UPDATE SET status = CASE WHEN excluded.status = "
        "'member' THEN 'member' ELSE memberships.status END");
    insert.bind(1, team_id).bind(2, user_id).bind(3, status).bind(4, iso_now());
    insert.step();
  }

  void set_current_team(const std::string& user_id, const std::string& team_id) {
    auto update = db_.prepare("UPDATE users SET current_team_id = ? WHERE id = ?");
    update.bind(1, team_id).bind(2, user_id);
    update.step();
  }

  std::string team_of_caller(const std::string& user_id, const json::object& args,
                             std::string_view name) const {
    const auto team = text_arg(args, name);
    if (!team || membership(*team, user_id) != "member") {
      throw GraphQLError(std::string(kNotAuthorised));
    }
    return *team;
  }

  store::SqliteDatabase& db_;
  bus::EventBus& bus_;
  const AccountsOptions& options_;
  RateLimiter& sign_in_per_address_;
  RateLimiter& sign_in_per_client_;
  RateLimiter& mail_per_address_;
  RateLimiter& mail_per_client_;
  RateLimiter& lookups_per_client_;
};

}  // namespace

void Accounts::register_resolvers(graphql::Schema& schema) {
  auto r = std::make_shared<AccountsResolvers>(db_, bus_, options_, sign_in_per_address_,
                                               sign_in_per_client_, mail_per_address_,
                                               mail_per_client_, lookups_per_client_);
  using Args = const json::object&;
  const auto on = [&schema](std::string_view type, std::string_view field, auto&& body) {
    schema.set_resolver(type, field,
                        graphql::SimpleFieldResolver(
                            [body](const json::value&, Args args, void* context) -> json::value {
                              return body(args, context);
                            }));
  };

  // ---- sessions ----

  on("Mutation", "login", [r](Args args, void* raw) -> json::value {
    RequestContext& context = caller(raw);
    const std::string email = clean_email(text_arg(args, "email").value_or(""));
    r->limit(r->sign_in_per_address_, "login:" + email, r->sign_in_per_client_, context);
    const auto user = r->user_by_email(email);
    if (!user || user->state == "invited") throw GraphQLError("No such user found");
    const std::string password = text_arg(args, "password").value_or("");
    if (!user->password_hash || password.empty() ||
        !auth::verify_password(password, *user->password_hash)) {
      throw GraphQLError("Wrong password");
    }
    if (user->state != "active") throw GraphQLError("Confirm your e-mail address first");
    store::Transaction transaction(r->db_);
    const std::string token = r->start_session(context, user->id);
    transaction.commit();
    return json::object{{"token", token}, {"user", r->user_json(user->id, user->id, true)}};
  });

  on("Mutation", "refreshToken", [r](Args, void* raw) -> json::value {
    RequestContext& context = caller(raw);
    const auto found = context.cookies.find(kRefreshCookie);
    const auto invalid = [&]() -> GraphQLError {
      r->clear_cookies(context);
      return GraphQLError("Invalid refresh token");
    };
    if (found == context.cookies.end() || found->second.empty()) throw invalid();
    const std::string hash = auth::sha256_hex(found->second);
    const std::int64_t now = auth::unix_now();
    store::Transaction transaction(r->db_);
    auto row = r->db_.prepare(
        "SELECT t.user_id, t.expires_at, t.rotated_at FROM refresh_tokens t JOIN users u ON "
        "u.id = t.user_id AND u.state = 'active' WHERE t.token_hash = ?");
    row.bind(1, hash);
    if (!row.step()) throw invalid();
    const std::string user_id = row.column_text(0);
    if (row.column_int(1) <= now) throw invalid();
    // A token already rotated works only within the grace window: the refreshes a page sends
    // together all succeed, a stolen old token soon stops working.
    if (!row.column_is_null(2) && row.column_int(2) + r->options_.refresh_grace_seconds < now) {
      throw invalid();
    }
    if (row.column_is_null(2)) {
      auto mark = r->db_.prepare("UPDATE refresh_tokens SET rotated_at = ? WHERE token_hash = ?");
      mark.bind(1, now).bind(2, hash);
      mark.step();
    }
    auto prune = r->db_.prepare(
        "DELETE FROM refresh_tokens WHERE user_id = ? AND (expires_at <= ? OR rotated_at < ?)");
    prune.bind(1, user_id).bind(2, now).bind(3, now - r->options_.refresh_grace_seconds);
    prune.step();
    const std::string token = r->start_session(context, user_id);
    transaction.commit();
    return json::object{{"token", token}, {"user", r->user_json(user_id, user_id)}};
  });

  on("Mutation", "logout", [r](Args, void* raw) -> json::value {
    RequestContext& context = caller(raw);
    if (const auto found = context.cookies.find(kRefreshCookie); found != context.cookies.end()) {
      auto drop = r->db_.prepare("DELETE FROM refresh_tokens WHERE token_hash = ?");
      drop.bind(1, auth::sha256_hex(found->second));
      drop.step();
    }
    r->clear_cookies(context);
    return true;
  });

  // ---- sign-up and mailed links ----

  on("Mutation", "setUserBasic", [r](Args args, void* raw) -> json::value {
    RequestContext& context = caller(raw);
    const std::string email = clean_email(text_arg(args, "email").value_or(""));
    if (email.empty()) throw GraphQLError("Email cannot be empty");
    if (!looks_like_email(email)) throw GraphQLError("Email invalid");
    const std::string password = text_arg(args, "password").value_or("");
    if (password.empty()) throw GraphQLError("Password cannot be empty");
    r->limit(r->mail_per_address_, "signup:" + email, r->mail_per_client_, context);
    const std::string firstname = text_arg(args, "firstname").value_or("");
    const std::string lastname = text_arg(args, "lastname").value_or("");
    const std::string hash = auth::hash_password(password);
    const std::string now = iso_now();

    store::Transaction transaction(r->db_);
    std::string user_id;
    if (const auto existing = r->user_by_email(email)) {
      // An address invited earlier becomes this account; any other is taken.
      if (existing->state != "invited") throw GraphQLError("Email already in use");
      user_id = existing->id;
      auto update = r->db_.prepare(
          "UPDATE users SET password_hash = ?, state = 'unverified', firstname = ?, lastname = "
          "?, profile_img = ?, updated_at = ? WHERE id = ?");
      update.bind(1, hash).bind(2, firstname).bind(3, lastname);
      if (const auto img = text_arg(args, "profileImg")) {
        update.bind(4, *img);
      } else {
        update.bind_null(4);
      }
      update.bind(5, now).bind(6, user_id);
      update.step();
      auto promote = r->db_.prepare(
          "UPDATE memberships SET status = 'member' WHERE user_id = ? AND status = 'invited'");
      promote.bind(1, user_id);
      promote.step();
      auto team = r->db_.prepare(
          "UPDATE users SET current_team_id = (SELECT team_id FROM memberships WHERE user_id = "
          "?1 ORDER BY created_at LIMIT 1) WHERE id = ?1");
      team.bind(1, user_id);
      team.step();
    } else {
      user_id = auth::new_object_id();
      auto insert = r->db_.prepare(
          "INSERT INTO users (id, email, password_hash, state, firstname, lastname, profile_img, "
          "created_at, updated_at) VALUES (?, ?, ?, 'unverified', ?, ?, ?, ?, ?)");
      insert.bind(1, user_id).bind(2, email).bind(3, hash).bind(4, firstname).bind(5, lastname);
      if (const auto img = text_arg(args, "profileImg")) {
        insert.bind(6, *img);
      } else {
        insert.bind_null(6);
      }
      insert.bind(7, now).bind(8, now);
      insert.step();
      const std::string team =
          r->create_team(firstname.empty() ? "My team" : firstname + "'s team", user_id);
      r->set_current_team(user_id, team);
    }
    r->send_verification(user_id, email);
    transaction.commit();
    // Signed in only once the address is confirmed.
    return json::object{{"token", nullptr}, {"user", r->user_json(user_id, user_id)}};
  });

  on("Query", "verifyAccount", [r](Args args, void* raw) -> json::value {
    RequestContext& context = caller(raw);
    const std::string email = clean_email(text_arg(args, "email").value_or(""));
    r->limit(r->sign_in_per_address_, "verify:" + email, r->sign_in_per_client_, context);
    const auto user = r->user_by_email(email);
    if (!user || user->state == "invited") throw GraphQLError("No such user");
    store::Transaction transaction(r->db_);
    r->use_link_token(user->id, "verify", text_arg(args, "token").value_or(""));
    auto activate =
        r->db_.prepare("UPDATE users SET state = 'active', updated_at = ? WHERE id = ?");
    activate.bind(1, iso_now()).bind(2, user->id);
    activate.step();
    const std::string token = r->start_session(context, user->id);
    transaction.commit();
    r->publish_user(user->id);
    return json::object{{"token", token}, {"user", r->user_json(user->id, user->id, true)}};
  });

  on("Mutation", "resendEmail", [r](Args args, void* raw) -> json::value {
    RequestContext& context = caller(raw);
    const std::string email = clean_email(text_arg(args, "email").value_or(""));
    r->limit(r->mail_per_address_, "mail:" + email, r->mail_per_client_, context);
    store::Transaction transaction(r->db_);
    // The same answer whether or not the address has an account.
    if (const auto user = r->user_by_email(email); user && user->state == "unverified") {
      r->send_verification(user->id, email);
    }
    transaction.commit();
    return true;
  });

  on("Mutation", "forgotPassword", [r](Args args, void* raw) -> json::value {
    RequestContext& context = caller(raw);
    const std::string email = clean_email(text_arg(args, "email").value_or(""));
    r->limit(r->mail_per_address_, "mail:" + email, r->mail_per_client_, context);
    store::Transaction transaction(r->db_);
    if (const auto user = r->user_by_email(email); user && user->state != "invited") {
      const std::string token = r->new_link_token(user->id, "reset");
      const std::string link =
          r->page_link("/signup/recover?email=" + url_encode(email) + "&token=" + token);
      r->send_mail(email, "Choose a new password",
                   "Open this link to choose a new Quorvia password: " + link, link);
    }
    transaction.commit();
    return true;
  });

  on("Mutation", "updatePassword", [r](Args args, void* raw) -> json::value {
    RequestContext& context = caller(raw);
    const std::string email = clean_email(text_arg(args, "email").value_or(""));
    r->limit(r->sign_in_per_address_, "reset:" + email, r->sign_in_per_client_, context);
    const std::string password = text_arg(args, "password").value_or("");
    if (password.empty()) throw GraphQLError("Password cannot be empty");
    const auto user = r->user_by_email(email);
    if (!user || user->state == "invited") throw GraphQLError("No such user");
    const std::string hash = auth::hash_password(password);
    store::Transaction transaction(r->db_);
    r->use_link_token(user->id, "reset", text_arg(args, "token").value_or(""));
    // The mailed link proves the address too. Every other session ends with the old password.
    auto update = r->db_.prepare(
        "UPDATE users SET password_hash = ?, state = 'active', updated_at = ? WHERE id = ?");
    update.bind(1, hash).bind(2, iso_now()).bind(3, user->id);
    update.step();
    auto revoke = r->db_.prepare("DELETE FROM refresh_tokens WHERE user_id = ?");
    revoke.bind(1, user->id);
    revoke.step();
    const std::string token = r->start_session(context, user->id);
    transaction.commit();
    return json::object{{"token", token}, {"user", r->user_json(user->id, user->id, true)}};
  });

  on("Query", "checkEmail", [r](Args args, void* raw) -> json::value {
    RequestContext& context = caller(raw);
    if (!r->lookups_per_client_.allow("client:" + context.client_address, auth::unix_now())) {
      throw GraphQLError(std::string(kTooManyAttempts));
    }
    const std::string email = clean_email(text_arg(args, "email").value_or(""));
    const auto user = r->user_by_email(email);
    if (!user) return "No Registered";
    if (user->state == "invited") return "Pending Registration";
    if (user->state == "unverified") return "Pending Authentication";
    // Only what a person adding this address to a project may see.
    auto row =
        r->db_.prepare("SELECT id, firstname, lastname, profile_img FROM users WHERE id = ?");
    row.bind(1, user->id);
    row.step();
    return json::value(json::serialize(json::object{{"id", row.column_text(0)},
                                                    {"email", email},
                                                    {"firstname", row.column_text(1)},
                                                    {"lastname", row.column_text(2)},
                                                    {"profileImg", nullable_text(row, 3)}}));
  });

  // ---- the current user ----

  on("Query", "getUser", [r](Args, void* raw) -> json::value {
    const std::string user_id = r->require_user(raw);
    json::value user = r->user_json(user_id, user_id, true);
    // The first answer still says "first session"; later ones do not.
    auto mark = r->db_.prepare("UPDATE users SET logged = 1 WHERE id = ? AND logged = 0");
    mark.bind(1, user_id);
    mark.step();
    return user;
  });

  on("Mutation", "ediUser", [r](Args args, void* raw) -> json::value {
    const std::string user_id = r->require_user(raw);
    if (text_arg(args, "id") != user_id) throw GraphQLError(std::string(kNotAuthorised));
    store::Transaction transaction(r->db_);
    const std::pair<std::string_view, std::string_view> columns[] = {
        {"firstname", "firstname"},
        {"lastname", "lastname"},
        {"profileImg", "profile_img"},
        {"role", "role"},
        {"theme", "theme"},
        {"currency", "currency"},
        {"description", "description"}};
    for (const auto& [arg, column] : columns) {
      const auto* value = args.if_contains(arg);
      if (!value) continue;
      auto update = r->db_.prepare("UPDATE users SET " + std::string(column) + " = ? WHERE id = ?");
      if (value->is_string()) {
        update.bind(1, value->as_string());
      } else {
        update.bind_null(1);
      }
      update.bind(2, user_id);
      update.step();
    }
    if (const auto* rate = args.if_contains("rate")) {
      auto update = r->db_.prepare("UPDATE users SET rate = ? WHERE id = ?");
      if (rate->is_int64()) {
        update.bind(1, rate->as_int64());
      } else {
        update.bind_null(1);
      }
      update.bind(2, user_id);
      update.step();
    }
    if (const auto password = text_arg(args, "password"); password && !password->empty()) {
      auto update = r->db_.prepare("UPDATE users SET password_hash = ? WHERE id = ?");
      update.bind(1, auth::hash_password(*password)).bind(2, user_id);
      update.step();
    }
    auto touch = r->db_.prepare("UPDATE users SET updated_at = ? WHERE id = ?");
    touch.bind(1, iso_now()).bind(2, user_id);
    touch.step();
    transaction.commit();
    r->publish_user(user_id);
    return r->user_json(user_id, user_id, true);
  });

  on("Mutation", "ediUserLanguage", [r](Args args, void* raw) -> json::value {
    const std::string user_id = r->require_user(raw);
    if (text_arg(args, "id") != user_id) throw GraphQLError(std::string(kNotAuthorised));
    store::Transaction transaction(r->db_);
    auto update = r->db_.prepare("UPDATE users SET language = ?, updated_at = ? WHERE id = ?");
    update.bind(1, text_arg(args, "language").value_or("en")).bind(2, iso_now()).bind(3, user_id);
    update.step();
    transaction.commit();
    r->publish_user(user_id);
    return r->user_json(user_id, user_id);
  });

  on("Mutation", "setSetting", [r](Args args, void* raw) -> json::value {
    const std::string user_id = r->require_user(raw);
    const std::string name = text_arg(args, "name").value_or("");
    if (name.empty()) throw GraphQLError("A setting needs a name");
    const bool active = bool_arg(args, "active").value_or(false);
    const std::string now = iso_now();
    store::Transaction transaction(r->db_);
    // By id when it is one of the caller's settings, else by name.
    std::string id;
    if (const auto given = text_arg(args, "id")) {
      auto row = r->db_.prepare("SELECT id FROM settings WHERE id = ? AND user_id = ?");
      row.bind(1, *given).bind(2, user_id);
      if (row.step()) id = row.column_text(0);
    }
    if (id.empty()) {
      auto row = r->db_.prepare("SELECT id FROM settings WHERE name = ? AND user_id = ?");
      row.bind(1, name).bind(2, user_id);
      if (row.step()) id = row.column_text(0);
    }
    if (id.empty()) {
      id = auth::new_object_id();
      auto insert = r->db_.prepare(
          "INSERT INTO settings (id, user_id, name, active, created_at, updated_at) VALUES "
          "(?,?,?,?,?,?)");
      insert.bind(1, id).bind(2, user_id).bind(3, name).bind(4, std::int64_t{active});
      insert.bind(5, now).bind(6, now);
      insert.step();
    } else {
      auto update = r->db_.prepare(
          "UPDATE settings SET name = ?, active = ?, updated_at = ? WHERE id = ? AND user_id = ?");
      update.bind(1, name).bind(2, std::int64_t{active}).bind(3, now).bind(4, id).bind(5, user_id);
      update.step();
    }
    transaction.commit();
    auto row = r->db_.prepare(
        "SELECT id, name, active, created_at, updated_at FROM settings WHERE id = ?");
    row.bind(1, id);
    row.step();
    return AccountsResolvers::setting_row(row);
  });

  on("Mutation", "setIdbrowser", [r](Args args, void* raw) -> json::value {
    const std::string user_id = r->require_user(raw);
    auto update = r->db_.prepare("UPDATE users SET device_id = ? WHERE id = ?");
    if (const auto token = text_arg(args, "token")) {
      update.bind(1, *token);
    } else {
      update.bind_null(1);
    }
    update.bind(2, user_id);
    update.step();
    return true;
  });

  // ---- teams ----

  on("Query", "getTeam", [r](Args, void* raw) -> json::value {
    const std::string user_id = r->require_user(raw);
    const std::string team = r->current_team(user_id);
    if (team.empty()) return nullptr;
    return r->team_json(team, user_id);
  });

  on("Query", "getTeams", [r](Args, void* raw) -> json::value {
    const std::string user_id = r->require_user(raw);
    auto rows = r->db_.prepare(
        "SELECT team_id FROM memberships WHERE user_id = ? ORDER BY created_at, team_id");
    rows.bind(1, user_id);
    std::vector<std::string> ids;
    while (rows.step()) ids.push_back(rows.column_text(0));
    json::array teams;
    for (const auto& id : ids) teams.push_back(r->team_json(id, user_id));
    return teams;
  });

  on("Query", "getUsers", [r](Args args, void* raw) -> json::value {
    const std::string user_id = r->require_user(raw);
    if (args.if_contains("project") || args.if_contains("task")) {
      // Projects and tasks arrive with their own module; until then no scope is readable.
      throw GraphQLError("No such project");
    }
    const std::string team = r->current_team(user_id);
    json::array users;
    if (team.empty()) return users;
    auto rows = r->db_.prepare(
        "SELECT user_id FROM memberships WHERE team_id = ? ORDER BY created_at, user_id");
    rows.bind(1, team);
    std::vector<std::string> ids;
    while (rows.step()) ids.push_back(rows.column_text(0));
    for (const auto& id : ids) users.push_back(r->user_json(id, user_id));
    return users;
  });

  on("Mutation", "setTeam", [r](Args args, void* raw) -> json::value {
    const std::string user_id = r->require_user(raw);
    store::Transaction transaction(r->db_);
    const std::string team = r->create_team(text_arg(args, "name").value_or("New team"), user_id);
    if (const auto logo = text_arg(args, "logo")) {
      auto update = r->db_.prepare("UPDATE teams SET logo = ? WHERE id = ?");
      update.bind(1, *logo).bind(2, team);
      update.step();
    }
    transaction.commit();
    r->publish_team(team, {});
    return r->team_json(team, user_id);
  });

  on("Mutation", "leaveTeam", [r](Args args, void* raw) -> json::value {
    const std::string user_id = r->require_user(raw);
    const auto team = text_arg(args, "team").value_or("");
    if (!r->membership(team, user_id)) throw GraphQLError(std::string(kNotAuthorised));
    store::Transaction transaction(r->db_);
    auto count = r->db_.prepare("SELECT COUNT(*) FROM memberships WHERE user_id = ?");
    count.bind(1, user_id);
    count.step();
    if (count.column_int(0) <= 1) {
      throw GraphQLError("This is your last Team. You cannot leave your last team.");
    }
    auto drop = r->db_.prepare("DELETE FROM memberships WHERE team_id = ? AND user_id = ?");
    drop.bind(1, team).bind(2, user_id);
    drop.step();
    auto move = r->db_.prepare(
        "UPDATE users SET current_team_id = (SELECT team_id FROM memberships WHERE user_id = ?1 "
        "AND status = 'member' ORDER BY created_at LIMIT 1) WHERE id = ?1 AND "
        "(current_team_id IS NULL OR current_team_id = ?2)");
    move.bind(1, user_id).bind(2, team);
    move.step();
    transaction.commit();
    r->publish_team(team, json::array{json::value(user_id)});
    return r->team_json(team, user_id);
  });

  // ---- live events, resolved for each subscriber ----

  schema.set_resolver(
      "Subscription", "subUser",
      graphql::SimpleFieldResolver(
          [r](const json::value& event, Args args, void* raw) -> json::value {
            const auto* context = static_cast<const RequestContext*>(raw);
            if (!context || !context->signed_in() || !event.is_object()) return nullptr;
            const auto team = text_arg(args, "team");
            // The team variable is the client's claim: it counts only for a team the socket's
            // user belongs to, and only for events of that team.
            if (!team || r->membership(*team, context->user_id) != "member") return nullptr;
            const auto& fields = event.as_object();
            const auto* teams = fields.if_contains("teams");
            if (!teams || !teams->is_array()) return nullptr;
            const auto& list = teams->as_array();
            if (std::find(list.begin(), list.end(), json::value(*team)) == list.end())
              return nullptr;
            return r->user_json(std::string(fields.at("userId").as_string()), context->user_id);
          }));

  schema.set_resolver(
      "Subscription", "subTeam",
      graphql::SimpleFieldResolver(
          [r](const json::value& event, Args args, void* raw) -> json::value {
            const auto* context = static_cast<const RequestContext*>(raw);
            if (!context || !context->signed_in() || !event.is_object()) return nullptr;
            if (text_arg(args, "user") != context->user_id) return nullptr;
            const auto& fields = event.as_object();
            const auto& audience = fields.at("audience").as_array();
            if (std::find(audience.begin(), audience.end(), json::value(context->user_id)) ==
                audience.end()) {
              return nullptr;
            }
            return r->team_json(std::string(fields.at("teamId").as_string()), context->user_id);
          }));
}

}  // namespace quorvia::schema
