#pragma once

// What the account, team and local sign-in modules share: small argument and text helpers and
// the resolvers' common state (sessions, cookies, records, mail, live events). Internal to
// service/schema and service/api; the public surface is schema/accounts.h.

#include <algorithm>
#include <boost/json/serialize.hpp>
#include <cctype>
#include <chrono>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "auth/crypto.h"
#include "bus/event_bus.h"
#include "graphql/error.h"
#include "graphql/schema.h"
#include "schema/accounts.h"

namespace quorvia::schema {
namespace json = boost::json;
}  // namespace quorvia::schema

namespace quorvia::schema::internal {

using api::RequestContext;
using graphql::GraphQLError;

inline constexpr std::string_view kRefreshCookie = "qv_refresh";
inline constexpr std::string_view kNotAuthorised = "Not authorised";
inline constexpr std::string_view kNoPendingInvitation =
    "This invitation was already used or does not exist";
inline constexpr std::string_view kTooManyAttempts =
    "Too many attempts. Try again in a few minutes.";

inline std::string iso_now() {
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

inline RequestContext& caller(void* context) {
  if (!context) throw GraphQLError(std::string(kNotAuthorised));
  return *static_cast<RequestContext*>(context);
}

// `on(type, field, body)` registers body(arguments, context) as a field's resolver: the root
// fields read only their arguments and the caller, never a parent value.
inline auto root_field_registrar(graphql::Schema& schema) {
  return [&schema](std::string_view type, std::string_view field, auto&& body) {
    schema.set_resolver(type, field,
                        graphql::SimpleFieldResolver(
                            [body](const json::value&, const json::object& args,
                                   void* context) -> json::value { return body(args, context); }));
  };
}

inline std::optional<std::string> text_arg(const json::object& args, std::string_view name) {
  const auto* value = args.if_contains(name);
  if (!value || !value->is_string()) return std::nullopt;
  return std::string(value->as_string());
}

inline std::optional<bool> bool_arg(const json::object& args, std::string_view name) {
  const auto* value = args.if_contains(name);
  if (!value || !value->is_bool()) return std::nullopt;
  return value->as_bool();
}

inline std::string clean_email(std::string_view text) {
  std::string email;
  for (const char c : text) {
    if (!std::isspace(static_cast<unsigned char>(c))) {
      email.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    }
  }
  return email;
}

inline bool looks_like_email(std::string_view email) {
  const auto at = email.find('@');
  return at != std::string_view::npos && at > 0 && email.find('.', at) != std::string_view::npos &&
         email.back() != '.' && email.size() <= 254;
}

inline std::string url_encode(std::string_view text) {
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

inline json::value nullable_text(const store::Statement& row, int index) {
  if (row.column_is_null(index)) return nullptr;
  return json::value(row.column_view(index));
}

// Keys of resolver-only markers in built records: never selectable, so never sent. They name
// parts that are built only when a query selects them.
inline constexpr std::string_view kLazyTeamKey = "__currentTeamOfSelf";
inline constexpr std::string_view kLazyAuthorKey = "__authorOf";

// The columns user_from_row reads, in order.
inline constexpr std::string_view kUserColumns =
    "id, email, firstname, lastname, profile_img, state, language, theme, role, description, "
    "currency, rate, logged, login, device_id, current_team_id, created_at, updated_at";

// A team's members (?1) in the order they joined. Ordering by the membership's own user_id,
// equal to users.id through the join, lets the memberships_by_team_joined index give the
// order without a sort.
inline const std::string kTeamMembersInJoinOrder =
    "SELECT " + std::string(kUserColumns) +
    " FROM users JOIN (SELECT user_id, created_at AS joined_at FROM memberships "
    "WHERE team_id = ?1) m ON m.user_id = users.id ORDER BY m.joined_at, m.user_id";

// A team's (?1) members and invited people, in the order they were added.
inline constexpr std::string_view kTeamPeopleInJoinOrder =
    "SELECT u.id, u.email, u.firstname, u.lastname, u.profile_img, m.status, u.state "
    "FROM memberships m JOIN users u ON u.id = m.user_id WHERE m.team_id = ?1 "
    "ORDER BY m.created_at, m.user_id";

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
    if (!options_.cookie_domain.empty()) text += "; Domain=" + options_.cookie_domain;
    if (http_only) text += "; HttpOnly";
    if (options_.secure_cookies) text += "; Secure";
    return text;
  }

  // The page-readable "user" cookie: the user and the current team, URL-encoded JSON.
  std::string user_cookie(const std::string& user_id) const {
    const json::object fields{{"id", user_id}, {"teamId", current_team(user_id)}};
    return cookie("user", url_encode(json::serialize(fields)), false,
                  options_.refresh_token_seconds);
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
    context.set_cookies.push_back(user_cookie(user_id));
    context.user_id = user_id;
    return access;
  }

  // Where the records of the caller's current answer go (see RequestContext::record_storage).
  static const json::storage_ptr& record_storage(void* raw) { return caller(raw).record_storage; }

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

  // Whether `user_id` is a member of `team_id`. While a live event is delivered (`memo` set),
  // from the team's members loaded once for all of the event's subscribers.
  bool is_member(const std::string& team_id, const std::string& user_id,
                 bus::EventMemo* memo) const {
    if (!memo) return membership(team_id, user_id) == "member";
    using Members = std::unordered_set<std::string>;
    const Members& members = memo->get<Members>("members:" + team_id, [&] {
      Members ids;
      auto rows =
          db_.prepare("SELECT user_id FROM memberships WHERE team_id = ? AND status = 'member'");
      rows.bind(1, team_id);
      while (rows.step()) ids.insert(rows.column_text(0));
      return ids;
    });
    return members.contains(user_id);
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
                        bool with_team = false, const json::storage_ptr& storage = {}) const {
    auto row = db_.prepare("SELECT " + std::string(kUserColumns) + " FROM users WHERE id = ?");
    row.bind(1, user_id);
    if (!row.step()) return nullptr;
    return user_from_row(row, viewer, with_team, storage);
  }

  // user_json for a live event (`memo` set): the record as the others see it is built once
  // for all of the event's subscribers; the user themself still gets their private fields.
  json::value user_json_for_event(const std::string& user_id, const std::string& viewer,
                                  bus::EventMemo* memo) const {
    if (!memo || user_id == viewer) return user_json(user_id, viewer);
    return memo->get<json::value>("user:" + user_id, [&] { return user_json(user_id, viewer); });
  }

  // A user from a row of kUserColumns, as `viewer` may see it.
  json::object user_from_row(const store::Statement& row, const std::string& viewer,
                             bool with_team = false, const json::storage_ptr& storage = {}) const {
    const std::string_view user_id = row.column_view(0);
    json::object user(
        {{"__typename", "User"},
         {"id", row.column_view(0)},
         {"email", row.column_view(1)},
         {"firstname", row.column_view(2)},
         {"lastname", row.column_view(3)},
         {"profileImg", nullable_text(row, 4)},
         {"isAuth", row.column_view(5) == "active"},
         {"language", nullable_text(row, 6)},
         {"theme", nullable_text(row, 7)},
         {"role", nullable_text(row, 8)},
         {"description", nullable_text(row, 9)},
         {"currency", nullable_text(row, 10)},
         {"rate", row.column_is_null(11) ? json::value(nullptr) : json::value(row.column_int(11))},
         {"createdAt", row.column_view(16)},
         {"updatedAt", row.column_view(17)}},
        storage);
    if (user_id == viewer) {
      user["logged"] = row.column_int(12) != 0;
      user["login"] = row.column_view(13);
      user["deviceId"] = nullable_text(row, 14);
      user["settings"] = settings_json(std::string(user_id));
      // The current team (all its people) is built only when a query selects it; see the
      // "User.team" resolver.
      if (with_team) user[kLazyTeamKey] = true;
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
    return {{"__typename", "Setting"},         {"id", row.column_view(0)},
            {"name", row.column_view(1)},      {"active", row.column_int(2) != 0},
            {"createdAt", row.column_view(3)}, {"updatedAt", row.column_view(4)}};
  }

  json::value team_json(const std::string& team_id, const std::string& viewer,
                        const json::storage_ptr& storage = {}) const {
    auto row = db_.prepare(
        "SELECT id, name, logo, url, author_id, ambient_answers, brain_mention, reports_ai, "
        "created_at FROM teams WHERE id = ?");
    row.bind(1, team_id);
    if (!row.step()) return nullptr;
    json::object team({{"__typename", "Team"},
                       {"id", row.column_view(0)},
                       {"name", row.column_view(1)},
                       {"logo", nullable_text(row, 2)},
                       {"url", nullable_text(row, 3)},
                       {"ambientAnswers", row.column_int(5) != 0},
                       {"brainMention", row.column_int(6) != 0},
                       {"reportsAi", row.column_int(7) != 0},
                       {"storage", 0.0},
                       {"createdAt", row.column_view(8)}},
                      storage);
    const std::string author = row.column_is_null(4) ? std::string() : row.column_text(4);
    json::array users(storage);
    json::array invited(storage);
    auto people = db_.prepare(kTeamPeopleInJoinOrder);
    people.bind(1, team_id);
    while (people.step()) {
      json::object person({{"__typename", "User"},
                           {"id", people.column_view(0)},
                           {"email", people.column_view(1)},
                           {"firstname", people.column_view(2)},
                           {"lastname", people.column_view(3)},
                           {"profileImg", nullable_text(people, 4)},
                           {"isAuth", people.column_view(6) == "active"}},
                          storage);
      if (people.column_view(5) == "member") users.push_back(person);
      invited.push_back(std::move(person));
    }
    team["users"] = std::move(users);
    team["invited"] = std::move(invited);
    // The author is built only when selected; see the "Team.author" resolver.
    if (author.empty()) {
      team["author"] = nullptr;
    } else {
      team[kLazyAuthorKey] = json::object{{"id", author}, {"viewer", viewer}};
    }
    return team;
  }

  // team_json for a live event (`memo` set): the team and its people are loaded once for all
  // of the event's subscribers; each gets its own copy naming them as the author's viewer.
  json::value team_json_for_event(const std::string& team_id, const std::string& viewer,
                                  bus::EventMemo* memo) const {
    if (!memo) return team_json(team_id, viewer);
    json::value team =
        memo->get<json::value>("team:" + team_id, [&] { return team_json(team_id, viewer); });
    if (json::object* fields = team.if_object()) {
      if (json::value* lazy = fields->if_contains(kLazyAuthorKey)) {
        lazy->as_object()["viewer"] = viewer;
      }
    }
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

  // A new account as sign-up makes it, with a team of its own that becomes its current team.
  // `password_hash` empty: an account that signs in only through a provider.
  std::string create_account(const std::string& email, const std::string& password_hash,
                             std::string_view state, const std::string& firstname,
                             const std::string& lastname, const std::optional<std::string>& img,
                             std::string_view login) {
    std::string user_id = auth::new_object_id();
    const std::string now = iso_now();
    auto insert = db_.prepare(
        "INSERT INTO users (id, email, password_hash, state, firstname, lastname, profile_img, "
        "login, created_at, updated_at) VALUES (?,?,?,?,?,?,?,?,?,?)");
    insert.bind(1, user_id).bind(2, email);
    if (password_hash.empty()) {
      insert.bind_null(3);
    } else {
      insert.bind(3, password_hash);
    }
    insert.bind(4, state).bind(5, firstname).bind(6, lastname);
    if (img) {
      insert.bind(7, *img);
    } else {
      insert.bind_null(7);
    }
    insert.bind(8, login).bind(9, now).bind(10, now);
    insert.step();
    const std::string team =
        create_team(firstname.empty() ? "My team" : firstname + "'s team", user_id);
    set_current_team(user_id, team);
    return user_id;
  }

  // Turns an account an invitation made into an active one: its invitations become
  // memberships and the first of them its current team (a team of its own when it has none).
  // Returns the teams it joined, for their live events.
  std::vector<std::string> activate_invited(const std::string& user_id,
                                            const std::string& firstname) {
    std::vector<std::string> joined;
    auto rows = db_.prepare(
        "SELECT team_id FROM memberships WHERE user_id = ? AND status = 'invited' "
        "ORDER BY created_at, team_id");
    rows.bind(1, user_id);
    while (rows.step()) joined.push_back(rows.column_text(0));
    auto promote = db_.prepare(
        "UPDATE memberships SET status = 'member' WHERE user_id = ? AND status = 'invited'");
    promote.bind(1, user_id);
    promote.step();
    auto activate = db_.prepare("UPDATE users SET state = 'active', updated_at = ? WHERE id = ?");
    activate.bind(1, iso_now()).bind(2, user_id);
    activate.step();
    auto first = db_.prepare(
        "SELECT team_id FROM memberships WHERE user_id = ? AND status = 'member' "
        "ORDER BY created_at, team_id LIMIT 1");
    first.bind(1, user_id);
    const std::string team =
        first.step() ? first.column_text(0)
                     : create_team(firstname.empty() ? "My team" : firstname + "'s team", user_id);
    set_current_team(user_id, team);
    return joined;
  }

  // Ends `user_id`'s membership of `team_id`; a current team elsewhere moves to another team
  // the user is a member of.
  void drop_member(const std::string& team_id, const std::string& user_id) {
    auto drop = db_.prepare("DELETE FROM memberships WHERE team_id = ? AND user_id = ?");
    drop.bind(1, team_id).bind(2, user_id);
    drop.step();
    auto invitation = db_.prepare("DELETE FROM invitations WHERE team_id = ? AND user_id = ?");
    invitation.bind(1, team_id).bind(2, user_id);
    invitation.step();
    auto move = db_.prepare(
        "UPDATE users SET current_team_id = (SELECT team_id FROM memberships WHERE user_id = ?1 "
        "AND status = 'member' ORDER BY created_at LIMIT 1) WHERE id = ?1 AND "
        "(current_team_id IS NULL OR current_team_id = ?2)");
    move.bind(1, user_id).bind(2, team_id);
    move.step();
  }

  // ---- invitations: addUserTeam (teams.cpp) and invitations into a project (projects.cpp) ----

  struct Invitee {
    std::string id;
    std::string state;
  };

  // The account of `email`, or a new 'invited' one that the person completes by signing up.
  Invitee account_for_invitation(const std::string& email) {
    if (const auto existing = user_by_email(email)) return {existing->id, existing->state};
    Invitee invitee{auth::new_object_id(), "invited"};
    const std::string now = iso_now();
    auto insert = db_.prepare(
        "INSERT INTO users (id, email, state, created_at, updated_at) "
        "VALUES (?, ?, 'invited', ?, ?)");
    insert.bind(1, invitee.id).bind(2, email).bind(3, now).bind(4, now);
    insert.step();
    return invitee;
  }

  // Invites `user_id` into `team_id` on behalf of `inviter_id`: an invited membership (a member
  // stays a member) and an invitation record with `message` (empty: none).
  void record_team_invitation(const std::string& team_id, const std::string& user_id,
                              const std::string& inviter_id, const std::string& message) {
    add_member(team_id, user_id, "invited");
    auto invitation = db_.prepare(
        "INSERT INTO invitations (id, team_id, user_id, invited_by, message, created_at) "
        "VALUES (?,?,?,?,?,?)");
    invitation.bind(1, auth::new_object_id()).bind(2, team_id).bind(3, user_id);
    invitation.bind(4, inviter_id);
    if (message.empty()) {
      invitation.bind_null(5);
    } else {
      invitation.bind(5, message);
    }
    invitation.bind(6, iso_now());
    invitation.step();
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

// The team resolvers (schema/teams.cpp), sharing the accounts' state.
void register_team_resolvers(graphql::Schema& schema, const std::shared_ptr<AccountsResolvers>& r);

}  // namespace quorvia::schema::internal
