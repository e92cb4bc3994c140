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

template <class Text>
json::value nullable_text(const std::optional<Text>& text) {
  if (!text) return nullptr;
  return json::value(std::string_view(*text));
}

// Keys of resolver-only markers in built records: never selectable, so never sent. They name
// parts that are built only when a query selects them.
inline constexpr std::string_view kLazyTeamKey = "__currentTeamOfSelf";
inline constexpr std::string_view kLazyAuthorKey = "__authorOf";

// Everything the resolvers share; built once, captured by each resolver.
class AccountsResolvers {
 public:
  AccountsResolvers(store::Store& store, bus::EventBus& bus, const AccountsOptions& options,
                    store::RateLimiter& sign_in_per_address, store::RateLimiter& sign_in_per_client,
                    store::RateLimiter& mail_per_address, store::RateLimiter& mail_per_client,
                    store::RateLimiter& lookups_per_client)
      : store_(store),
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
    store_.users().add_refresh_token(auth::sha256_hex(refresh), user_id,
                                     now + options_.refresh_token_seconds, now);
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

  void limit(store::RateLimiter& per_key, const std::string& key, store::RateLimiter& per_client,
             const RequestContext& context) const {
    const std::int64_t now = auth::unix_now();
    if (!per_client.allow("client:" + context.client_address, now) || !per_key.allow(key, now)) {
      throw GraphQLError(std::string(kTooManyAttempts));
    }
  }

  // ---- reading records ----

  std::string current_team(const std::string& user_id) const {
    return store_.users().current_team(user_id).value_or("");
  }

  std::optional<std::string> membership(const std::string& team_id,
                                        const std::string& user_id) const {
    return store_.teams().membership(team_id, user_id);
  }

  // Whether `user_id` is a member of `team_id`. While a live event is delivered (`memo` set),
  // from the team's members loaded once for all of the event's subscribers.
  bool is_member(const std::string& team_id, const std::string& user_id,
                 bus::EventMemo* memo) const {
    if (!memo) return membership(team_id, user_id) == "member";
    using Members = std::unordered_set<std::string>;
    const Members& members = memo->get<Members>("members:" + team_id, [&] {
      Members ids;
      for (auto& id : store_.teams().member_ids(team_id)) ids.insert(std::move(id));
      return ids;
    });
    return members.contains(user_id);
  }

  std::optional<store::AccountRow> user_by_email(const std::string& email) const {
    return store_.users().find_account_by_email(email);
  }

  // A user as `viewer` may see it: private fields only for the user themself.
  json::value user_json(const std::string& user_id, const std::string& viewer,
                        bool with_team = false, const json::storage_ptr& storage = {}) const {
    json::value user = nullptr;
    store_.users().read_user(user_id, [&](const store::UserView& row) {
      user = user_from_row(row, viewer, with_team, storage);
    });
    return user;
  }

  // user_json for a live event (`memo` set): the record as the others see it is built once
  // for all of the event's subscribers; the user themself still gets their private fields.
  json::value user_json_for_event(const std::string& user_id, const std::string& viewer,
                                  bus::EventMemo* memo) const {
    if (!memo || user_id == viewer) return user_json(user_id, viewer);
    return memo->get<json::value>("user:" + user_id, [&] { return user_json(user_id, viewer); });
  }

  // A user as `viewer` may see it.
  json::object user_from_row(const store::UserView& row, const std::string& viewer,
                             bool with_team = false, const json::storage_ptr& storage = {}) const {
    const std::string_view user_id = row.id;
    json::object user({{"__typename", "User"},
                       {"id", row.id},
                       {"email", row.email},
                       {"firstname", row.firstname},
                       {"lastname", row.lastname},
                       {"profileImg", nullable_text(row.profile_img)},
                       {"isAuth", row.state == "active"},
                       {"language", nullable_text(row.language)},
                       {"theme", nullable_text(row.theme)},
                       {"role", nullable_text(row.role)},
                       {"description", nullable_text(row.description)},
                       {"currency", nullable_text(row.currency)},
                       {"rate", row.rate ? json::value(*row.rate) : json::value(nullptr)},
                       {"createdAt", row.created_at},
                       {"updatedAt", row.updated_at}},
                      storage);
    if (user_id == viewer) {
      user["logged"] = row.logged;
      user["login"] = row.login;
      user["deviceId"] = nullable_text(row.device_id);
      user["settings"] = settings_json(std::string(user_id));
      // The current team (all its people) is built only when a query selects it; see the
      // "User.team" resolver.
      if (with_team) user[kLazyTeamKey] = true;
    }
    return user;
  }

  json::array settings_json(const std::string& user_id) const {
    json::array settings;
    for (const auto& setting : store_.users().settings(user_id)) {
      settings.push_back(setting_json(setting));
    }
    return settings;
  }

  static json::object setting_json(const store::SettingRow& setting) {
    return {{"__typename", "Setting"},
            {"id", setting.id},
            {"name", setting.name},
            {"active", setting.active},
            {"createdAt", setting.created_at},
            {"updatedAt", setting.updated_at}};
  }

  json::value team_json(const std::string& team_id, const std::string& viewer,
                        const json::storage_ptr& storage = {}) const {
    const auto row = store_.teams().find_team(team_id);
    if (!row) return nullptr;
    json::object team({{"__typename", "Team"},
                       {"id", row->id},
                       {"name", row->name},
                       {"logo", nullable_text(row->logo)},
                       {"url", nullable_text(row->url)},
                       {"ambientAnswers", row->ambient_answers},
                       {"brainMention", row->brain_mention},
                       {"reportsAi", row->reports_ai},
                       {"storage", 0.0},
                       {"createdAt", row->created_at}},
                      storage);
    const std::string author = row->author_id.value_or("");
    json::array users(storage);
    json::array invited(storage);
    store_.teams().read_people(team_id, [&](const store::TeamPersonView& people) {
      json::object person({{"__typename", "User"},
                           {"id", people.id},
                           {"email", people.email},
                           {"firstname", people.firstname},
                           {"lastname", people.lastname},
                           {"profileImg", nullable_text(people.profile_img)},
                           {"isAuth", people.state == "active"}},
                          storage);
      if (people.status == "member") users.push_back(person);
      invited.push_back(std::move(person));
    });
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
    std::string token = auth::random_hex(24);
    store_.users().replace_link_token(auth::sha256_hex(token), user_id, purpose,
                                      auth::unix_now() + options_.link_seconds);
    return token;
  }

  void send_mail(const std::string& to, std::string_view subject, std::string_view body,
                 const std::string& link) {
    store_.outbox().add_mail({to, std::string(subject), std::string(body), link, iso_now()});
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
    const std::string hash = auth::sha256_hex(token);
    const auto row = store_.users().find_link_token(hash, user_id, purpose);
    if (!row) throw GraphQLError("Link expired or invalid. Ask for a new one.");
    if (row->used_at) throw GraphQLError("Link used");
    if (row->expires_at <= auth::unix_now()) {
      throw GraphQLError("Link expired or invalid. Ask for a new one.");
    }
    store_.users().mark_link_token_used(hash, auth::unix_now());
  }

  void publish_user(const std::string& user_id) {
    json::array teams;
    for (const auto& team : store_.teams().teams_of(user_id)) teams.push_back(json::value(team));
    bus_.publish("subUser", json::object{{"userId", user_id}, {"teams", std::move(teams)}});
  }

  void publish_team(const std::string& team_id, json::array audience) {
    for (const auto& id : store_.teams().people_ids(team_id)) audience.push_back(json::value(id));
    bus_.publish("subTeam", json::object{{"teamId", team_id}, {"audience", std::move(audience)}});
  }

  std::string create_team(const std::string& name, const std::string& author) {
    std::string id = auth::new_object_id();
    store_.teams().create_team(id, name, author, iso_now());
    add_member(id, author, "member");
    return id;
  }

  void add_member(const std::string& team_id, const std::string& user_id, std::string_view status) {
    store_.teams().add_member(team_id, user_id, status, iso_now());
  }

  void set_current_team(const std::string& user_id, const std::string& team_id) {
    store_.users().set_current_team(user_id, team_id);
  }

  // A new account as sign-up makes it, with a team of its own that becomes its current team.
  // `password_hash` empty: an account that signs in only through a provider.
  std::string create_account(const std::string& email, const std::string& password_hash,
                             std::string_view state, const std::string& firstname,
                             const std::string& lastname, const std::optional<std::string>& img,
                             std::string_view login) {
    std::string user_id = auth::new_object_id();
    store_.users().create_user({.id = user_id,
                                .email = email,
                                .state = std::string(state),
                                .password_hash = password_hash.empty()
                                                     ? std::nullopt
                                                     : std::optional<std::string>(password_hash),
                                .firstname = firstname,
                                .lastname = lastname,
                                .profile_img = img,
                                .login = std::string(login),
                                .created_at = iso_now()});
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
    std::vector<std::string> joined = store_.teams().invited_teams(user_id);
    store_.teams().accept_invitations(user_id);
    store_.users().activate(user_id, iso_now());
    const auto first = store_.teams().first_member_team(user_id);
    const std::string team =
        first ? *first
              : create_team(firstname.empty() ? "My team" : firstname + "'s team", user_id);
    set_current_team(user_id, team);
    return joined;
  }

  // Ends `user_id`'s membership of `team_id`; a current team elsewhere moves to another team
  // the user is a member of.
  void drop_member(const std::string& team_id, const std::string& user_id) {
    store_.teams().remove_member(team_id, user_id);
    store_.users().move_current_team_away(user_id, team_id);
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
    store_.users().create_user({.id = invitee.id,
                                .email = email,
                                .state = "invited",
                                .password_hash = std::nullopt,
                                .firstname = "",
                                .lastname = "",
                                .profile_img = std::nullopt,
                                .login = "",
                                .created_at = iso_now()});
    return invitee;
  }

  // Invites `user_id` into `team_id` on behalf of `inviter_id`: an invited membership (a member
  // stays a member) and an invitation record with `message` (empty: none).
  void record_team_invitation(const std::string& team_id, const std::string& user_id,
                              const std::string& inviter_id, const std::string& message) {
    add_member(team_id, user_id, "invited");
    store_.teams().add_invitation(
        auth::new_object_id(), team_id, user_id, inviter_id,
        message.empty() ? std::nullopt : std::optional<std::string>(message), iso_now());
  }

  std::string team_of_caller(const std::string& user_id, const json::object& args,
                             std::string_view name) const {
    const auto team = text_arg(args, name);
    if (!team || membership(*team, user_id) != "member") {
      throw GraphQLError(std::string(kNotAuthorised));
    }
    return *team;
  }

  store::Store& store_;
  bus::EventBus& bus_;
  const AccountsOptions& options_;
  store::RateLimiter& sign_in_per_address_;
  store::RateLimiter& sign_in_per_client_;
  store::RateLimiter& mail_per_address_;
  store::RateLimiter& mail_per_client_;
  store::RateLimiter& lookups_per_client_;
};

// The team resolvers (schema/teams.cpp), sharing the accounts' state.
void register_team_resolvers(graphql::Schema& schema, const std::shared_ptr<AccountsResolvers>& r);

}  // namespace quorvia::schema::internal
