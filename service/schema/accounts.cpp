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
#include "schema/accounts_internal.h"
#include "schema/projects.h"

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

bool RateLimiter::would_allow(const std::string& key, std::int64_t now) const {
  const auto found = attempts_.find(key);
  if (found == attempts_.end()) return true;
  const auto recent = std::count_if(found->second.begin(), found->second.end(),
                                    [&](std::int64_t time) { return time > now - window_; });
  return recent < limit_;
}

using namespace internal;

Accounts::Accounts(store::SqliteDatabase& db, bus::EventBus& bus, AccountsOptions options)
    : db_(db), bus_(bus), options_(std::move(options)) {
  resolvers_ = std::make_shared<AccountsResolvers>(db_, bus_, options_, sign_in_per_address_,
                                                   sign_in_per_client_, mail_per_address_,
                                                   mail_per_client_, lookups_per_client_);
}

Accounts::~Accounts() = default;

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

std::string Accounts::sign_in_with_provider(RequestContext& context, std::string_view provider,
                                            std::string_view email_text, std::string_view full_name,
                                            const std::string& project,
                                            const std::string& invited) {
  AccountsResolvers& r = *resolvers_;
  const std::string email = clean_email(email_text);
  if (email.empty()) throw GraphQLError("Email cannot be empty");
  if (!looks_like_email(email)) throw GraphQLError("Email invalid");
  // Names split as the sign-up page splits them: the first word, then the rest.
  std::string name(full_name);
  while (!name.empty() && std::isspace(static_cast<unsigned char>(name.back()))) name.pop_back();
  while (!name.empty() && std::isspace(static_cast<unsigned char>(name.front()))) name.erase(0, 1);
  if (name.empty()) throw GraphQLError("Full name cannot be empty");
  const auto space = name.find(' ');
  const std::string firstname = name.substr(0, space);
  const std::string lastname = space == std::string::npos ? std::string() : name.substr(space + 1);
  r.limit(r.sign_in_per_address_, "provider:" + email, r.sign_in_per_client_, context);

  store::Transaction transaction(r.db_);
  std::string user_id;
  std::vector<std::string> joined;
  if (const auto existing = r.user_by_email(email); !existing) {
    user_id = r.create_account(email, "", "active", firstname, lastname, std::nullopt, provider);
  } else {
    user_id = existing->id;
    if (existing->state == "invited") {
      auto update =
          r.db_.prepare("UPDATE users SET firstname = ?, lastname = ?, login = ? WHERE id = ?");
      update.bind(1, firstname).bind(2, lastname).bind(3, provider).bind(4, user_id);
      update.step();
      joined = r.activate_invited(user_id, firstname);
    } else if (existing->state == "unverified") {
      // The provider vouches for the address as the mailed link would. The password chosen
      // at the unconfirmed sign-up is dropped: whoever chose it never proved the address.
      auto activate = r.db_.prepare(
          "UPDATE users SET state = 'active', password_hash = NULL, updated_at = ? WHERE id = ?");
      activate.bind(1, iso_now()).bind(2, user_id);
      activate.step();
    }
  }
  // As sign-up does: the first space in the current team; and as `login` does: the project
  // of the invitation page the sign-in started from, joined before the session opens so that
  // it opens in the project's team.
  if (const std::string team = r.current_team(user_id); !team.empty()) {
    ensure_personal_project(r, team, user_id);
  }
  std::optional<ProjectJoin> project_join;
  if (!project.empty()) project_join = join_project(r, user_id, project, invited);
  r.start_session(context, user_id);
  transaction.commit();
  for (const auto& team : joined) r.publish_team(team, {});
  if (project_join) publish_join(r, *project_join);
  log::info("signed in through an identity provider", {{"provider", provider}, {"user", user_id}});
  return user_id;
}

std::vector<auth::PasswordJob> Accounts::password_work(std::string_view root_field,
                                                       const json::object& arguments) const {
  std::vector<auth::PasswordJob> jobs;
  const std::string password = text_arg(arguments, "password").value_or("");
  if (password.empty()) return jobs;
  if (root_field == "login") {
    // Only an account that could sign in with a password, and only while its address may
    // still try: a refused attempt must cost no Argon2 work at all.
    const std::string email = clean_email(text_arg(arguments, "email").value_or(""));
    if (!sign_in_per_address_.would_allow("login:" + email, auth::unix_now())) return jobs;
    if (const auto user = resolvers_->user_by_email(email);
        user && user->state != "invited" && user->password_hash) {
      jobs.push_back({password, *user->password_hash});
    }
  } else if (root_field == "setUserBasic" || root_field == "ediUserBasic" ||
             root_field == "updatePassword" || root_field == "ediUser") {
    jobs.push_back({password, std::nullopt});
  }
  return jobs;
}

void Accounts::register_resolvers(graphql::Schema& schema) {
  auto r = resolvers_;
  using Args = const json::object&;
  const auto on = root_field_registrar(schema);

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
    // Projects: a sign-in from an invitation page joins its project first, so that the session
    // opens in the project's team. A project the user may not join leaves the sign-in as it is.
    std::optional<ProjectJoin> joined;
    if (const auto project = text_arg(args, "project")) {
      joined = join_project(*r, user->id, *project);
    }
    const std::string token = r->start_session(context, user->id);
    transaction.commit();
    if (joined) publish_join(*r, *joined);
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
    // Projects: the first space (the personal project), and the project of the invitation
    // link the sign-up came from (`invited` is the inviting member the link names).
    if (const std::string team = r->current_team(user_id); !team.empty()) {
      ensure_personal_project(*r, team, user_id);
    }
    std::optional<ProjectJoin> joined;
    if (const auto project = text_arg(args, "project")) {
      joined = join_project(*r, user_id, *project, text_arg(args, "invited").value_or(""));
    }
    r->send_verification(user_id, email);
    transaction.commit();
    if (joined) publish_join(*r, *joined);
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

  // ---- accounts made by an invitation ----
  // Only an account still in the 'invited' state is read or completed by its id: a completed
  // account is never exposed or overwritten this way.

  on("Query", "getUserBasic", [r](Args args, void* raw) -> json::value {
    RequestContext& context = caller(raw);
    if (!r->lookups_per_client_.allow("client:" + context.client_address, auth::unix_now())) {
      throw GraphQLError(std::string(kTooManyAttempts));
    }
    auto row = r->db_.prepare("SELECT id, email FROM users WHERE id = ? AND state = 'invited'");
    row.bind(1, text_arg(args, "id").value_or(""));
    if (!row.step()) throw GraphQLError(std::string(kNoPendingInvitation));
    return json::object{{"__typename", "User"},
                        {"id", row.column_text(0)},
                        {"email", row.column_text(1)},
                        {"isAuth", false}};
  });

  on("Mutation", "ediUserBasic", [r](Args args, void* raw) -> json::value {
    RequestContext& context = caller(raw);
    const std::string user_id = text_arg(args, "id").value_or("");
    r->limit(r->sign_in_per_address_, "invited:" + user_id, r->sign_in_per_client_, context);
    auto row = r->db_.prepare("SELECT email FROM users WHERE id = ? AND state = 'invited'");
    row.bind(1, user_id);
    if (!row.step()) throw GraphQLError(std::string(kNoPendingInvitation));
    // The address is the one the invitation was mailed to; the page shows it read-only.
    if (clean_email(text_arg(args, "email").value_or("")) != clean_email(row.column_text(0))) {
      throw GraphQLError("The e-mail address does not match the invitation");
    }
    const std::string password = text_arg(args, "password").value_or("");
    if (password.empty()) throw GraphQLError("Password cannot be empty");
    const std::string firstname = text_arg(args, "firstname").value_or("");
    const std::string lastname = text_arg(args, "lastname").value_or("");
    if (firstname.empty() && lastname.empty()) throw GraphQLError("Full name cannot be empty");
    const std::string hash = auth::hash_password(password);

    store::Transaction transaction(r->db_);
    // Only the mailed link completes the account: its token, not the id, proves the address.
    r->use_link_token(user_id, "verify", text_arg(args, "token").value_or(""));
    auto update = r->db_.prepare(
        "UPDATE users SET password_hash = ?, firstname = ?, lastname = ?, "
        "profile_img = COALESCE(?, profile_img), login = '' WHERE id = ? AND state = 'invited'");
    update.bind(1, hash).bind(2, firstname).bind(3, lastname);
    if (const auto img = text_arg(args, "profileImg")) {
      update.bind(4, *img);
    } else {
      update.bind_null(4);
    }
    update.bind(5, user_id);
    update.step();
    // Opening the mailed link proves the address, so the account is active at once.
    const std::vector<std::string> joined = r->activate_invited(user_id, firstname);
    // As sign-up does: the first space (the personal project) in the current team.
    if (const std::string team = r->current_team(user_id); !team.empty()) {
      ensure_personal_project(*r, team, user_id);
    }
    const std::string token = r->start_session(context, user_id);
    transaction.commit();
    for (const auto& team : joined) r->publish_team(team, {});
    r->publish_user(user_id);
    return json::object{{"token", token}, {"user", r->user_json(user_id, user_id, true)}};
  });

  // ---- the current user ----

  on("Query", "getUser", [r](Args, void* raw) -> json::value {
    const std::string user_id = r->require_user(raw);
    json::value user = r->user_json(user_id, user_id, true, AccountsResolvers::record_storage(raw));
    // The first answer still says "first session"; later ones do not. Written only when it
    // changes: a write on every read would take the write lock for nothing.
    const json::value* logged = user.is_object() ? user.as_object().if_contains("logged") : nullptr;
    if (logged && logged->is_bool() && !logged->as_bool()) {
      auto mark = r->db_.prepare("UPDATE users SET logged = 1 WHERE id = ? AND logged = 0");
      mark.bind(1, user_id);
      mark.step();
    }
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

  on("Mutation", "removeAccount", [r](Args, void* raw) -> json::value {
    const std::string user_id = r->require_user(raw);
    RequestContext& context = caller(raw);
    store::Transaction transaction(r->db_);
    std::vector<std::string> teams;
    auto rows = r->db_.prepare("SELECT team_id FROM memberships WHERE user_id = ?");
    rows.bind(1, user_id);
    while (rows.step()) teams.push_back(rows.column_text(0));
    auto authored = r->db_.prepare("UPDATE teams SET author_id = NULL WHERE author_id = ?");
    authored.bind(1, user_id);
    authored.step();
    // Memberships, invitations, settings, link tokens and sessions go with the user.
    auto drop = r->db_.prepare("DELETE FROM users WHERE id = ?");
    drop.bind(1, user_id);
    drop.step();
    // A team left without members goes too, so its address is free again.
    std::vector<std::string> remaining;
    for (const auto& team : teams) {
      auto members =
          r->db_.prepare("SELECT 1 FROM memberships WHERE team_id = ? AND status = 'member'");
      members.bind(1, team);
      if (members.step()) {
        remaining.push_back(team);
        continue;
      }
      auto drop_team = r->db_.prepare("DELETE FROM teams WHERE id = ?");
      drop_team.bind(1, team);
      drop_team.step();
    }
    transaction.commit();
    log::info("account removed", {{"user", user_id}});
    r->clear_cookies(context);
    context.user_id.clear();
    for (const auto& team : remaining) r->publish_team(team, {});
    return true;
  });

  on("Query", "getUsers", [r](Args args, void* raw) -> json::value {
    const std::string user_id = r->require_user(raw);
    if (const auto project = text_arg(args, "project")) {
      return project_members(*r, *project, user_id);
    }
    // Tasks arrive with their own module; until then no task's people are readable.
    if (text_arg(args, "task")) throw GraphQLError("Task not found");
    const std::string team = r->current_team(user_id);
    const json::storage_ptr& storage = AccountsResolvers::record_storage(raw);
    json::array users(storage);
    if (team.empty()) return users;
    // One statement for the whole team, in the order people joined.
    auto rows = r->db_.prepare(kTeamMembersInJoinOrder);
    rows.bind(1, team);
    while (rows.step()) users.push_back(r->user_from_row(rows, user_id, false, storage));
    return users;
  });

  // ---- parts of records built only when selected ----

  schema.set_resolver(
      "User", "team",
      graphql::SimpleFieldResolver([r](const json::value& source, Args, void*) -> json::value {
        const json::object& user = source.as_object();
        if (const json::value* built = user.if_contains("team")) return *built;
        if (!user.contains(kLazyTeamKey)) return nullptr;
        const std::string user_id(user.at("id").as_string());
        const std::string team = r->current_team(user_id);
        return team.empty() ? json::value(nullptr) : r->team_json(team, user_id);
      }));
  schema.set_resolver(
      "Team", "author",
      graphql::SimpleFieldResolver([r](const json::value& source, Args, void* raw) -> json::value {
        const json::object& team = source.as_object();
        if (const json::value* built = team.if_contains("author")) return *built;
        const json::value* lazy = team.if_contains(kLazyAuthorKey);
        if (!lazy) return nullptr;
        const auto* context = static_cast<const RequestContext*>(raw);
        return r->user_json_for_event(std::string(lazy->at("id").as_string()),
                                      std::string(lazy->at("viewer").as_string()),
                                      context ? context->event_memo : nullptr);
      }));

  // Teams live in schema/teams.cpp.
  register_team_resolvers(schema, r);
  // Projects live in schema/projects.cpp.
  register_project_resolvers(schema, r);

  // ---- live events, resolved for each subscriber ----

  // The changed user of a subUser event, when the socket's user may see it: the team variable
  // is the client's claim and counts only for a team the socket's user belongs to, and only
  // for events of that team.
  const auto visible_user_event = [r](const json::value& event, Args args,
                                      void* raw) -> std::optional<std::string> {
    const auto* context = static_cast<const RequestContext*>(raw);
    if (!context || !context->signed_in() || !event.is_object()) return std::nullopt;
    const auto team = text_arg(args, "team");
    if (!team || !r->is_member(*team, context->user_id, context->event_memo)) return std::nullopt;
    const auto& fields = event.as_object();
    const auto* teams = fields.if_contains("teams");
    if (!teams || !teams->is_array()) return std::nullopt;
    const auto& list = teams->as_array();
    if (std::find(list.begin(), list.end(), json::value(*team)) == list.end()) return std::nullopt;
    return std::string(fields.at("userId").as_string());
  };
  schema.set_resolver(
      "Subscription", "subUser",
      graphql::SimpleFieldResolver(
          [r, visible_user_event](const json::value& event, Args args, void* raw) -> json::value {
            const auto user = visible_user_event(event, args, raw);
            if (!user) return nullptr;
            const auto& context = caller(raw);
            return r->user_json_for_event(*user, context.user_id, context.event_memo);
          }));
  // Everyone but the user themself sees the same record (user_json_for_event), and nothing
  // a User selection reaches depends on who asks; the user sees their private fields.
  schema.set_event_view(
      "subUser",
      [visible_user_event](const json::value& event, Args args, void* raw) -> graphql::EventView {
        const auto user = visible_user_event(event, args, raw);
        if (!user) return {.visible = false, .shared_key = {}};
        if (*user == caller(raw).user_id) return {};
        return {.visible = true, .shared_key = "others"};
      });
  // Refused at once, rather than left silent, for a team the socket's user is not a member of.
  schema.set_subscribe_check("subUser", [r](Args args, void* raw) {
    const std::string& user_id = r->require_user(raw);
    if (r->membership(text_arg(args, "team").value_or(""), user_id) != "member") {
      throw GraphQLError(std::string(kNotAuthorised));
    }
  });
}

}  // namespace quorvia::schema
