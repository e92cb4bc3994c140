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

using namespace internal;

Accounts::Accounts(store::Store& store, bus::EventBus& bus, AccountsOptions options)
    : store_(store),
      bus_(bus),
      options_(std::move(options)),
      sign_in_per_address_(store.rate_limiter({10, std::int64_t{15} * 60})),
      sign_in_per_client_(store.rate_limiter({50, std::int64_t{15} * 60})),
      mail_per_address_(store.rate_limiter({5, 3600})),
      mail_per_client_(store.rate_limiter({30, 3600})),
      lookups_per_client_(store.rate_limiter({120, 60})) {
  resolvers_ = std::make_shared<AccountsResolvers>(store_, bus_, options_, *sign_in_per_address_,
                                                   *sign_in_per_client_, *mail_per_address_,
                                                   *mail_per_client_, *lookups_per_client_);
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
  if (!store_.users().is_active(claims.user_id)) {
    context.auth_error = "Token expired or invalid";
    return;
  }
  context.user_id = claims.user_id;
}

json::array Accounts::outbox(std::string_view recipient) {
  json::array mails;
  for (const auto& mail : store_.outbox().mails(recipient)) {
    mails.push_back(json::object{{"to", mail.recipient},
                                 {"subject", mail.subject},
                                 {"body", mail.body},
                                 {"link", nullable_text(mail.link)},
                                 {"createdAt", mail.created_at}});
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

  const auto transaction = r.store_.begin();
  std::string user_id;
  std::vector<std::string> joined;
  if (const auto existing = r.user_by_email(email); !existing) {
    user_id = r.create_account(email, "", "active", firstname, lastname, std::nullopt, provider);
  } else {
    user_id = existing->id;
    if (existing->state == "invited") {
      r.store_.users().set_names_and_login(user_id, firstname, lastname, provider);
      joined = r.activate_invited(user_id, firstname);
    } else if (existing->state == "unverified") {
      // The provider vouches for the address as the mailed link would. The password chosen
      // at the unconfirmed sign-up is dropped: whoever chose it never proved the address.
      r.store_.users().activate_without_password(user_id, iso_now());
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
  transaction->commit();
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
    if (!sign_in_per_address_->would_allow("login:" + email, auth::unix_now())) return jobs;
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
    const auto transaction = r->store_.begin();
    // Projects: a sign-in from an invitation page joins its project first, so that the session
    // opens in the project's team. A project the user may not join leaves the sign-in as it is.
    std::optional<ProjectJoin> joined;
    if (const auto project = text_arg(args, "project")) {
      joined = join_project(*r, user->id, *project);
    }
    const std::string token = r->start_session(context, user->id);
    transaction->commit();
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
    const auto transaction = r->store_.begin();
    store::UserStore& users = r->store_.users();
    const auto row = users.find_refresh_token(hash);
    if (!row) throw invalid();
    const std::string user_id = row->user_id;
    if (row->expires_at <= now) throw invalid();
    // A token already rotated works only within the grace window: the refreshes a page sends
    // together all succeed, a stolen old token soon stops working.
    if (row->rotated_at && *row->rotated_at + r->options_.refresh_grace_seconds < now) {
      throw invalid();
    }
    if (!row->rotated_at) users.mark_rotated(hash, now);
    users.prune_refresh_tokens(user_id, now, now - r->options_.refresh_grace_seconds);
    const std::string token = r->start_session(context, user_id);
    transaction->commit();
    return json::object{{"token", token}, {"user", r->user_json(user_id, user_id)}};
  });

  on("Mutation", "logout", [r](Args, void* raw) -> json::value {
    RequestContext& context = caller(raw);
    if (const auto found = context.cookies.find(kRefreshCookie); found != context.cookies.end()) {
      r->store_.users().drop_refresh_token(auth::sha256_hex(found->second));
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

    const auto transaction = r->store_.begin();
    std::string user_id;
    if (const auto existing = r->user_by_email(email)) {
      // An address invited earlier becomes this account; any other is taken.
      if (existing->state != "invited") throw GraphQLError("Email already in use");
      user_id = existing->id;
      r->store_.users().complete_signup(user_id, hash, firstname, lastname,
                                        text_arg(args, "profileImg"), now);
      r->store_.teams().accept_invitations(user_id);
      r->store_.users().set_current_team_to_first(user_id);
    } else {
      user_id = auth::new_object_id();
      r->store_.users().create_user({.id = user_id,
                                     .email = email,
                                     .state = "unverified",
                                     .password_hash = hash,
                                     .firstname = firstname,
                                     .lastname = lastname,
                                     .profile_img = text_arg(args, "profileImg"),
                                     .login = "",
                                     .created_at = now});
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
    transaction->commit();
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
    const auto transaction = r->store_.begin();
    r->use_link_token(user->id, "verify", text_arg(args, "token").value_or(""));
    r->store_.users().activate(user->id, iso_now());
    const std::string token = r->start_session(context, user->id);
    transaction->commit();
    r->publish_user(user->id);
    return json::object{{"token", token}, {"user", r->user_json(user->id, user->id, true)}};
  });

  on("Mutation", "resendEmail", [r](Args args, void* raw) -> json::value {
    RequestContext& context = caller(raw);
    const std::string email = clean_email(text_arg(args, "email").value_or(""));
    r->limit(r->mail_per_address_, "mail:" + email, r->mail_per_client_, context);
    const auto transaction = r->store_.begin();
    // The same answer whether or not the address has an account.
    if (const auto user = r->user_by_email(email); user && user->state == "unverified") {
      r->send_verification(user->id, email);
    }
    transaction->commit();
    return true;
  });

  on("Mutation", "forgotPassword", [r](Args args, void* raw) -> json::value {
    RequestContext& context = caller(raw);
    const std::string email = clean_email(text_arg(args, "email").value_or(""));
    r->limit(r->mail_per_address_, "mail:" + email, r->mail_per_client_, context);
    const auto transaction = r->store_.begin();
    if (const auto user = r->user_by_email(email); user && user->state != "invited") {
      const std::string token = r->new_link_token(user->id, "reset");
      const std::string link =
          r->page_link("/signup/recover?email=" + url_encode(email) + "&token=" + token);
      r->send_mail(email, "Choose a new password",
                   "Open this link to choose a new Quorvia password: " + link, link);
    }
    transaction->commit();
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
    const auto transaction = r->store_.begin();
    r->use_link_token(user->id, "reset", text_arg(args, "token").value_or(""));
    // The mailed link proves the address too. Every other session ends with the old password.
    r->store_.users().reset_password(user->id, hash, iso_now());
    r->store_.users().revoke_refresh_tokens(user->id);
    const std::string token = r->start_session(context, user->id);
    transaction->commit();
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
    json::object found;
    r->store_.users().read_user(user->id, [&](const store::UserView& row) {
      found = json::object{{"id", row.id},
                           {"email", email},
                           {"firstname", row.firstname},
                           {"lastname", row.lastname},
                           {"profileImg", nullable_text(row.profile_img)}};
    });
    return json::value(json::serialize(found));
  });

  // ---- accounts made by an invitation ----
  // Only an account still in the 'invited' state is read or completed by its id: a completed
  // account is never exposed or overwritten this way.

  on("Query", "getUserBasic", [r](Args args, void* raw) -> json::value {
    RequestContext& context = caller(raw);
    if (!r->lookups_per_client_.allow("client:" + context.client_address, auth::unix_now())) {
      throw GraphQLError(std::string(kTooManyAttempts));
    }
    const auto invited = r->store_.users().find_invited(text_arg(args, "id").value_or(""));
    if (!invited) throw GraphQLError(std::string(kNoPendingInvitation));
    return json::object{
        {"__typename", "User"}, {"id", invited->id}, {"email", invited->email}, {"isAuth", false}};
  });

  on("Mutation", "ediUserBasic", [r](Args args, void* raw) -> json::value {
    RequestContext& context = caller(raw);
    const std::string user_id = text_arg(args, "id").value_or("");
    r->limit(r->sign_in_per_address_, "invited:" + user_id, r->sign_in_per_client_, context);
    const auto invited = r->store_.users().find_invited(user_id);
    if (!invited) throw GraphQLError(std::string(kNoPendingInvitation));
    // The address is the one the invitation was mailed to; the page shows it read-only.
    if (clean_email(text_arg(args, "email").value_or("")) != clean_email(invited->email)) {
      throw GraphQLError("The e-mail address does not match the invitation");
    }
    const std::string password = text_arg(args, "password").value_or("");
    if (password.empty()) throw GraphQLError("Password cannot be empty");
    const std::string firstname = text_arg(args, "firstname").value_or("");
    const std::string lastname = text_arg(args, "lastname").value_or("");
    if (firstname.empty() && lastname.empty()) throw GraphQLError("Full name cannot be empty");
    const std::string hash = auth::hash_password(password);

    const auto transaction = r->store_.begin();
    // Only the mailed link completes the account: its token, not the id, proves the address.
    r->use_link_token(user_id, "verify", text_arg(args, "token").value_or(""));
    r->store_.users().complete_invited(user_id, hash, firstname, lastname,
                                       text_arg(args, "profileImg"));
    // Opening the mailed link proves the address, so the account is active at once.
    const std::vector<std::string> joined = r->activate_invited(user_id, firstname);
    // As sign-up does: the first space (the personal project) in the current team.
    if (const std::string team = r->current_team(user_id); !team.empty()) {
      ensure_personal_project(*r, team, user_id);
    }
    const std::string token = r->start_session(context, user_id);
    transaction->commit();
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
      r->store_.users().mark_logged(user_id);
    }
    return user;
  });

  on("Mutation", "ediUser", [r](Args args, void* raw) -> json::value {
    const std::string user_id = r->require_user(raw);
    if (text_arg(args, "id") != user_id) throw GraphQLError(std::string(kNotAuthorised));
    const auto transaction = r->store_.begin();
    // Each field given is set; a null clears it.
    const auto text = [&](std::string_view name) -> std::optional<std::optional<std::string>> {
      const auto* value = args.if_contains(name);
      if (!value) return std::nullopt;
      if (!value->is_string()) return std::optional<std::string>();
      return std::optional<std::string>(std::string(value->as_string()));
    };
    store::ProfileChanges changes{.firstname = text("firstname"),
                                  .lastname = text("lastname"),
                                  .profile_img = text("profileImg"),
                                  .role = text("role"),
                                  .theme = text("theme"),
                                  .currency = text("currency"),
                                  .description = text("description"),
                                  .rate = std::nullopt,
                                  .password_hash = std::nullopt};
    if (const auto* rate = args.if_contains("rate")) {
      changes.rate = rate->is_int64() ? std::optional<std::int64_t>(rate->as_int64())
                                      : std::optional<std::int64_t>();
    }
    if (const auto password = text_arg(args, "password"); password && !password->empty()) {
      changes.password_hash = auth::hash_password(*password);
    }
    r->store_.users().update_profile(user_id, changes, iso_now());
    transaction->commit();
    r->publish_user(user_id);
    return r->user_json(user_id, user_id, true);
  });

  on("Mutation", "ediUserLanguage", [r](Args args, void* raw) -> json::value {
    const std::string user_id = r->require_user(raw);
    if (text_arg(args, "id") != user_id) throw GraphQLError(std::string(kNotAuthorised));
    const auto transaction = r->store_.begin();
    r->store_.users().set_language(user_id, text_arg(args, "language").value_or("en"), iso_now());
    transaction->commit();
    r->publish_user(user_id);
    return r->user_json(user_id, user_id);
  });

  on("Mutation", "setSetting", [r](Args args, void* raw) -> json::value {
    const std::string user_id = r->require_user(raw);
    const std::string name = text_arg(args, "name").value_or("");
    if (name.empty()) throw GraphQLError("A setting needs a name");
    const bool active = bool_arg(args, "active").value_or(false);
    const std::string now = iso_now();
    const auto transaction = r->store_.begin();
    // By id when it is one of the caller's settings, else by name.
    store::UserStore& users = r->store_.users();
    std::optional<store::SettingRow> setting;
    if (const auto given = text_arg(args, "id")) setting = users.find_setting(user_id, *given);
    if (!setting) setting = users.find_setting_by_name(user_id, name);
    std::string id;
    if (setting) {
      id = setting->id;
      users.update_setting(user_id, id, name, active, now);
    } else {
      id = auth::new_object_id();
      users.add_setting(user_id, {id, name, active, now, now});
    }
    transaction->commit();
    return AccountsResolvers::setting_json(users.find_setting(user_id, id).value());
  });

  on("Mutation", "setIdbrowser", [r](Args args, void* raw) -> json::value {
    const std::string user_id = r->require_user(raw);
    r->store_.users().set_device(user_id, text_arg(args, "token"));
    return true;
  });

  on("Mutation", "removeAccount", [r](Args, void* raw) -> json::value {
    const std::string user_id = r->require_user(raw);
    RequestContext& context = caller(raw);
    const auto transaction = r->store_.begin();
    const std::vector<std::string> teams = r->store_.teams().teams_of(user_id);
    r->store_.teams().forget_author(user_id);
    // Memberships, invitations, settings, link tokens and sessions go with the user.
    r->store_.users().delete_user(user_id);
    // A team left without members goes too, so its address is free again.
    std::vector<std::string> remaining;
    for (const auto& team : teams) {
      if (r->store_.teams().has_members(team)) {
        remaining.push_back(team);
        continue;
      }
      r->store_.teams().delete_team(team);
    }
    transaction->commit();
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
    r->store_.teams().read_team_users(team, [&](const store::UserView& row) {
      users.push_back(r->user_from_row(row, user_id, false, storage));
    });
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
