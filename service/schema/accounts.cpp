#include "schema/accounts.h"

#include <algorithm>
#include <boost/json/serialize.hpp>
#include <cctype>
#include <optional>

#include "api/session_cookies.h"
#include "auth/crypto.h"
#include "graphql/error.h"
#include "log.h"
#include "schema/memberships.h"
#include "schema/projects.h"
#include "schema/tasks.h"
#include "schema/records.h"
#include "schema/sessions.h"
#include "schema/text.h"

namespace quorvia::schema {

namespace json = boost::json;
using api::Access;
using api::Arguments;
using api::ResolverContext;
using graphql::GraphQLError;

namespace {

constexpr std::string_view kNoPendingInvitation =
    "This invitation was already used or does not exist";

// An invitation page opened from a mailed link whose invitation was answered: the page offers
// signing in instead.
GraphQLError invitation_used() {
  GraphQLError error("This invitation was already used");
  error.extensions["code"] = "INVITATION_USED";
  return error;
}

constexpr std::string_view kCurrentPasswordMissing = "Enter your current password to change it";
constexpr std::string_view kNoPasswordToChange =
    "This account signs in without a password. Choose one with \"Forgot password?\" on the "
    "sign-in page";

// The argument `id` must name the caller: nobody edits another person's account.
void require_self(const std::string& id, ResolverContext& context) {
  if (id != context.user_id()) throw GraphQLError(std::string(api::kNotAuthorised));
}

// Hashing a password given to a field that sets one.
std::vector<auth::PasswordJob> hash_of(const std::optional<std::string>& password) {
  if (!password || password->empty()) return {};
  return {{*password, std::nullopt}};
}

}  // namespace

json::array outbox(api::Services& services, std::string_view recipient) {
  json::array mails;
  for (const auto& mail : services.store.outbox().mails(recipient)) {
    mails.push_back(json::object{{"to", mail.recipient},
                                 {"subject", mail.subject},
                                 {"body", mail.body},
                                 {"link", nullable_text(mail.link)},
                                 {"createdAt", mail.created_at}});
  }
  return mails;
}

std::string sign_in_with_provider(api::Services& services, api::RequestContext& request,
                                  std::string_view provider, std::string_view email_text,
                                  std::string_view full_name, const std::string& project,
                                  const std::string& invited) {
  ResolverContext context(request, services);
  const Memberships members(services);
  const std::string email = clean_email(email_text);
  if (email.empty()) throw GraphQLError("Email cannot be empty");
  if (!looks_like_email(email)) throw GraphQLError("Email invalid");
  // Names split as the sign-up page splits them: the first word, then the rest.
  const std::string name = trimmed(full_name);
  if (name.empty()) throw GraphQLError("Full name cannot be empty");
  const auto space = name.find(' ');
  const std::string firstname = name.substr(0, space);
  const std::string lastname = space == std::string::npos ? std::string() : name.substr(space + 1);
  api::count_attempt(services.limits.sign_in(), "provider:" + email, context);

  const auto transaction = services.store.begin();
  std::string user_id;
  std::vector<std::string> joined;
  if (const auto existing = services.store.users().find_account_by_email(email); !existing) {
    user_id =
        members.create_account(email, "", "active", firstname, lastname, std::nullopt, provider);
  } else {
    user_id = existing->id;
    if (existing->state == "invited") {
      services.store.users().set_names_and_login(user_id, firstname, lastname, provider);
      joined = members.activate_invited(user_id, firstname);
    } else if (existing->state == "unverified") {
      // The provider vouches for the address as the mailed link would. The password chosen
      // at the unconfirmed sign-up is dropped: whoever chose it never proved the address.
      services.store.users().activate_without_password(user_id, services.clock.iso_now());
    }
  }
  // As sign-up does: the first space in the current team; and as `login` does: the project
  // of the invitation page the sign-in started from, joined before the session opens so that
  // it opens in the project's team.
  if (const std::string team = members.current_team(user_id); !team.empty()) {
    ensure_personal_project(services, team, user_id);
  }
  std::optional<ProjectJoin> project_join;
  if (!project.empty()) project_join = join_project(services, user_id, project, invited);
  Sessions(services).start(context, user_id);
  for (const auto& team : joined) members.publish_team(team, {});
  if (project_join) publish_join(services, *project_join);
  transaction->commit();
  log::info("signed in through an identity provider", {{"provider", provider}, {"user", user_id}});
  return user_id;
}

void register_accounts(api::OperationRegistry& registry, api::Services& services) {
  api::Services* const s = &services;
  const Records records(services.store);
  const Memberships members(services);
  const Sessions sessions(services);
  const AccountLinks links(services);
  store::UserStore& users = services.store.users();

  // ---- sessions ----

  {
    auto field = registry.mutation("login", {.access = Access::none});
    const auto email = field.text("email");
    const auto password = field.text("password");
    const auto project = field.text("project");
    field.limit(services.limits.sign_in(), [=](const Arguments& args) {
      return "login:" + clean_email(args[email].value_or(""));
    });
    // Only an account that could sign in with a password has a hash to check.
    field.password_work([=, &users](const Arguments& args) -> std::vector<auth::PasswordJob> {
      const std::string typed = args[password].value_or("");
      if (typed.empty()) return {};
      const auto user = users.find_account_by_email(clean_email(args[email].value_or("")));
      if (!user || user->state == "invited" || !user->password_hash) return {};
      return {{typed, *user->password_hash}};
    });
    field.resolve([=, &users](const Arguments& args, ResolverContext& context) -> json::value {
      const auto user = users.find_account_by_email(clean_email(args[email].value_or("")));
      if (!user || user->state == "invited") throw GraphQLError("No such user found");
      const std::string typed = args[password].value_or("");
      if (!user->password_hash || typed.empty() ||
          !auth::verify_password(typed, *user->password_hash)) {
        throw GraphQLError("Wrong password");
      }
      if (user->state != "active") {
        // The page offers to mail the confirmation link again.
        GraphQLError unconfirmed("Confirm your e-mail address first");
        unconfirmed.extensions["code"] = "EMAIL_UNCONFIRMED";
        throw unconfirmed;
      }
      const auto transaction = s->store.begin();
      // Projects: a sign-in from an invitation page joins its project first, so that the
      // session opens in the project's team. A project the user may not join leaves the
      // sign-in as it is.
      std::optional<ProjectJoin> joined;
      if (const auto id = args[project]) joined = join_project(*s, user->id, *id);
      const std::string token = sessions.start(context, user->id);
      if (joined) publish_join(*s, *joined);
      transaction->commit();
      return json::object{{"token", token}, {"user", records.user_json(user->id, user->id, true)}};
    });
  }

  registry.mutation("refreshToken", {.access = Access::none})
      .resolve([=, &users](const Arguments&, ResolverContext& context) -> json::value {
        const auto cookie = context.cookie(api::kRefreshCookie);
        const auto invalid = [&]() -> GraphQLError {
          sessions.clear_cookies(context);
          return GraphQLError("Invalid refresh token");
        };
        if (!cookie || cookie->empty()) throw invalid();
        const std::string hash = auth::sha256_hex(*cookie);
        const std::int64_t now = s->clock.unix_now();
        const auto transaction = s->store.begin();
        const auto row = users.find_refresh_token(hash);
        if (!row) throw invalid();
        const std::string user_id = row->user_id;
        if (row->expires_at <= now) throw invalid();
        // A token already rotated works only within the grace window: the refreshes a page
        // sends together all succeed, a stolen old token soon stops working.
        const std::int64_t grace = s->accounts.refresh_grace_seconds;
        if (row->rotated_at && *row->rotated_at + grace < now) throw invalid();
        if (!row->rotated_at) users.mark_rotated(hash, now);
        users.prune_refresh_tokens(user_id, now, now - grace);
        const std::string token = sessions.start(context, user_id);
        transaction->commit();
        return json::object{{"token", token}, {"user", records.user_json(user_id, user_id)}};
      });

  registry.mutation("logout", {.access = Access::none})
      .resolve([=, &users](const Arguments&, ResolverContext& context) -> json::value {
        if (const auto cookie = context.cookie(api::kRefreshCookie)) {
          users.drop_refresh_token(auth::sha256_hex(*cookie));
        }
        sessions.clear_cookies(context);
        return true;
      });

  // ---- sign-up and mailed links ----

  {
    auto field = registry.mutation("setUserBasic", {.access = Access::none});
    const auto email = field.text("email");
    const auto password = field.text("password");
    const auto firstname = field.text("firstname");
    const auto lastname = field.text("lastname");
    const auto profile_img = field.text("profileImg");
    const auto project = field.text("project");
    const auto invited = field.text("invited");
    field.validate([=](const Arguments& args) {
      const std::string address = clean_email(args[email].value_or(""));
      if (address.empty()) throw GraphQLError("Email cannot be empty");
      if (!looks_like_email(address)) throw GraphQLError("Email invalid");
      if (args[password].value_or("").empty()) throw GraphQLError("Password cannot be empty");
    });
    field.limit(services.limits.mail(), [=](const Arguments& args) {
      return "signup:" + clean_email(args[email].value_or(""));
    });
    // Only a new address keeps the password given here; see below.
    field.password_work([=, &users](const Arguments& args) -> std::vector<auth::PasswordJob> {
      if (users.find_account_by_email(clean_email(args[email].value_or("")))) return {};
      return hash_of(args[password]);
    });
    field.resolve([=, &users](const Arguments& args, ResolverContext&) -> json::value {
      const std::string address = clean_email(args[email].value_or(""));
      const std::string first = args[firstname].value_or("");
      const std::string last = args[lastname].value_or("");
      const std::string now = s->clock.iso_now();
      const auto transaction = s->store.begin();
      if (const auto existing = users.find_account_by_email(address)) {
        if (existing->state == "active") throw GraphQLError("Email already in use");
        // An address someone was invited with, or one whose sign-up is unconfirmed: whoever
        // signs up now has not proven it. Nothing they chose is kept; the mail lets the
        // address's owner choose a password, which proves the address and turns invitations
        // into memberships. The invitation's own link keeps working.
        if (existing->state == "unverified") users.drop_link_tokens(existing->id, "verify");
        links.send_password_choice(existing->id, address);
        transaction->commit();
        json::value user = nullptr;
        users.read_user(existing->id,
                        [&](const store::UserView& row) { user = Records::public_user(row); });
        return json::object{{"token", nullptr}, {"user", std::move(user)}};
      }
      const std::string hash = auth::hash_password(args[password].value_or(""));
      const std::string user_id = auth::new_object_id();
      users.create_user({.id = user_id,
                         .email = address,
                         .state = "unverified",
                         .password_hash = hash,
                         .firstname = first,
                         .lastname = last,
                         .profile_img = args[profile_img],
                         .login = "",
                         .created_at = now});
      const std::string own_team =
          members.create_team(first.empty() ? "My team" : first + "'s team", user_id);
      members.set_current_team(user_id, own_team);
      // Projects: the first space (the personal project), and the project of the invitation
      // link the sign-up came from (`invited` is the inviting member the link names).
      if (const std::string team = members.current_team(user_id); !team.empty()) {
        ensure_personal_project(*s, team, user_id);
      }
      // The link's project is joined when the address is confirmed (verifyAccount).
      if (const auto id = args[project]) {
        hold_link_join(*s, user_id, *id, args[invited].value_or(""));
      }
      links.send_verification(user_id, address);
      transaction->commit();
      // Signed in only once the address is confirmed.
      return json::object{{"token", nullptr}, {"user", records.user_json(user_id, user_id)}};
    });
  }

  {
    auto field = registry.query("verifyAccount", {.access = Access::none});
    const auto email = field.text("email");
    const auto token = field.text("token");
    field.limit(services.limits.sign_in(), [=](const Arguments& args) {
      return "verify:" + clean_email(args[email].value_or(""));
    });
    field.resolve([=, &users](const Arguments& args, ResolverContext& context) -> json::value {
      const auto user = users.find_account_by_email(clean_email(args[email].value_or("")));
      if (!user || user->state == "invited") throw GraphQLError("No such user");
      const auto transaction = s->store.begin();
      links.use_token(user->id, "verify", args[token].value_or(""));
      users.activate(user->id, s->clock.iso_now());
      const auto joins = join_confirmed_projects(*s, user->id);
      const std::string access = sessions.start(context, user->id);
      members.publish_user(user->id);
      for (const auto& join : joins) publish_join(*s, join);
      transaction->commit();
      return json::object{{"token", access}, {"user", records.user_json(user->id, user->id, true)}};
    });
  }

  {
    auto field = registry.mutation("resendEmail", {.access = Access::none});
    const auto email = field.text("email");
    field.limit(services.limits.mail(), [=](const Arguments& args) {
      return "mail:" + clean_email(args[email].value_or(""));
    });
    field.resolve([=, &users](const Arguments& args, ResolverContext&) -> json::value {
      const std::string address = clean_email(args[email].value_or(""));
      const auto transaction = s->store.begin();
      // The same answer whether or not the address has an account.
      if (const auto user = users.find_account_by_email(address);
          user && user->state == "unverified") {
        links.send_verification(user->id, address);
      }
      transaction->commit();
      return true;
    });
  }

  {
    auto field = registry.mutation("forgotPassword", {.access = Access::none});
    const auto email = field.text("email");
    field.limit(services.limits.mail(), [=](const Arguments& args) {
      return "mail:" + clean_email(args[email].value_or(""));
    });
    field.resolve([=, &users](const Arguments& args, ResolverContext&) -> json::value {
      const std::string address = clean_email(args[email].value_or(""));
      const auto transaction = s->store.begin();
      if (const auto user = users.find_account_by_email(address);
          user && user->state != "invited") {
        const std::string link = links.reset_link(user->id, address);
        s->mailer.send(address, "Choose a new password",
                       "Open this link to choose a new Quorvia password: " + link, link);
      }
      transaction->commit();
      return true;
    });
  }

  {
    auto field = registry.mutation("updatePassword", {.access = Access::none});
    const auto email = field.text("email");
    const auto password = field.text("password");
    const auto token = field.text("token");
    field.limit(services.limits.sign_in(), [=](const Arguments& args) {
      return "reset:" + clean_email(args[email].value_or(""));
    });
    field.password_work([=](const Arguments& args) { return hash_of(args[password]); });
    field.resolve([=, &users](const Arguments& args, ResolverContext& context) -> json::value {
      const std::string typed = args[password].value_or("");
      if (typed.empty()) throw GraphQLError("Password cannot be empty");
      const auto user = users.find_account_by_email(clean_email(args[email].value_or("")));
      if (!user) throw GraphQLError("No such user");
      const std::string hash = auth::hash_password(typed);
      const auto transaction = s->store.begin();
      links.use_token(user->id, "reset", args[token].value_or(""));
      // The mailed link proves the address too: an invited person's invitations become
      // memberships. Every other session ends with the old password.
      users.reset_password(user->id, hash, s->clock.iso_now());
      std::vector<std::string> joined;
      std::vector<ProjectJoin> spaces;
      if (user->state == "invited") {
        joined = members.activate_invited(user->id, "");
        spaces = join_pending_projects(*s, user->id);
        if (const std::string team = members.current_team(user->id); !team.empty()) {
          ensure_personal_project(*s, team, user->id);
        }
      }
      users.end_sessions(user->id, s->clock.unix_now_ms());
      const std::string access = sessions.start(context, user->id);
      for (const auto& team : joined) members.publish_team(team, {});
      if (!joined.empty()) members.publish_user(user->id);
      for (const auto& space : spaces) publish_join(*s, space);
      transaction->commit();
      return json::object{{"token", access}, {"user", records.user_json(user->id, user->id, true)}};
    });
  }

  {
    auto field = registry.query("checkEmail", {.access = Access::none});
    const auto email = field.text("email");
    field.limit_per_client(services.limits.lookups_per_client());
    field.resolve([=, &users](const Arguments& args, ResolverContext&) -> json::value {
      const std::string address = clean_email(args[email].value_or(""));
      const auto user = users.find_account_by_email(address);
      if (!user) return "No Registered";
      if (user->state == "invited") return "Pending Registration";
      if (user->state == "unverified") return "Pending Authentication";
      // Only what a person adding this address to a project may see.
      json::object found;
      users.read_user(user->id, [&](const store::UserView& row) {
        found = json::object{{"id", row.id},
                             {"email", address},
                             {"firstname", row.firstname},
                             {"lastname", row.lastname},
                             {"profileImg", nullable_text(row.profile_img)}};
      });
      return json::value(json::serialize(found));
    });
  }

  // ---- accounts made by an invitation ----
  // Only an account still in the 'invited' state is read or completed by its id: a completed
  // account is never exposed or overwritten this way.

  {
    auto field = registry.query("getUserBasic", {.access = Access::none});
    const auto id = field.text("id");
    const auto token = field.text("token");
    field.limit_per_client(services.limits.lookups_per_client());
    field.resolve([=, &users](const Arguments& args, ResolverContext&) -> json::value {
      const std::string user_id = args[id].value_or("");
      const auto invited = users.find_invited(user_id);
      if (!invited) {
        // Only the mailed link's token tells a used invitation from an id that names none.
        if (links.invitation_answered(user_id, args[token].value_or(""))) {
          throw invitation_used();
        }
        throw GraphQLError(std::string(kNoPendingInvitation));
      }
      return json::object{{"__typename", "User"},
                          {"id", invited->id},
                          {"email", invited->email},
                          {"isAuth", false}};
    });
  }

  {
    auto field = registry.mutation("ediUserBasic", {.access = Access::none});
    const auto id = field.text("id");
    const auto email = field.text("email");
    const auto password = field.text("password");
    const auto firstname = field.text("firstname");
    const auto lastname = field.text("lastname");
    const auto profile_img = field.text("profileImg");
    const auto token = field.text("token");
    field.limit(services.limits.sign_in(),
                [=](const Arguments& args) { return "invited:" + args[id].value_or(""); });
    field.password_work([=](const Arguments& args) { return hash_of(args[password]); });
    field.resolve([=, &users](const Arguments& args, ResolverContext& context) -> json::value {
      const std::string user_id = args[id].value_or("");
      const auto invited = users.find_invited(user_id);
      if (!invited) {
        if (links.invitation_answered(user_id, args[token].value_or(""))) {
          throw invitation_used();
        }
        throw GraphQLError(std::string(kNoPendingInvitation));
      }
      // The address is the one the invitation was mailed to; the page shows it read-only.
      if (clean_email(args[email].value_or("")) != clean_email(invited->email)) {
        throw GraphQLError("The e-mail address does not match the invitation");
      }
      const std::string typed = args[password].value_or("");
      if (typed.empty()) throw GraphQLError("Password cannot be empty");
      const std::string first = args[firstname].value_or("");
      const std::string last = args[lastname].value_or("");
      if (first.empty() && last.empty()) throw GraphQLError("Full name cannot be empty");
      const std::string hash = auth::hash_password(typed);

      const auto transaction = s->store.begin();
      // Only the mailed link completes the account: its token, not the id, proves the address.
      links.use_invitation_token(user_id, args[token].value_or(""));
      users.complete_invited(user_id, hash, first, last, args[profile_img]);
      // Opening the mailed link proves the address, so the account is active at once.
      const std::vector<std::string> joined = members.activate_invited(user_id, first);
      // As sign-up does: the first space (the personal project) in the current team.
      if (const std::string team = members.current_team(user_id); !team.empty()) {
        ensure_personal_project(*s, team, user_id);
      }
      const std::string access = sessions.start(context, user_id);
      for (const auto& team : joined) members.publish_team(team, {});
      members.publish_user(user_id);
      transaction->commit();
      return json::object{{"token", access}, {"user", records.user_json(user_id, user_id, true)}};
    });
  }

  // ---- the current user ----

  registry.query("getUser", {.access = Access::session})
      .resolve([=, &users](const Arguments&, ResolverContext& context) -> json::value {
        const std::string& user_id = context.user_id();
        json::value user = records.user_json(user_id, user_id, true, context.record_storage());
        // The first answer still says "first session"; later ones do not. Written only when it
        // changes: a write on every read would take the write lock for nothing.
        const json::value* logged =
            user.is_object() ? user.as_object().if_contains("logged") : nullptr;
        if (logged && logged->is_bool() && !logged->as_bool()) users.mark_logged(user_id);
        return user;
      });

  {
    // A password change needs the password in use now and counts as a sign-in attempt of the
    // account.
    auto field = registry.mutation(
        "ediUser", {.access = Access::record_member, .scope = "id", .record_check = require_self});
    const auto id = field.text("id");
    const auto password = field.text("password");
    const auto current_password = field.text("currentPassword");
    const auto email = field.text("email");
    const auto rate = field.integer("rate");
    const auto firstname = field.text("firstname");
    const auto lastname = field.text("lastname");
    const auto profile_img = field.text("profileImg");
    const auto role = field.text("role");
    const auto theme = field.text("theme");
    const auto currency = field.text("currency");
    const auto description = field.text("description");
    const auto changes_password = [=](const Arguments& args) {
      return !args[password].value_or("").empty();
    };
    field.validate([=](const Arguments& args) {
      if (changes_password(args) && args[current_password].value_or("").empty()) {
        throw GraphQLError(std::string(kCurrentPasswordMissing));
      }
    });
    field.limit(services.limits.sign_in(),
                [=](const Arguments& args) -> std::optional<std::string> {
                  if (!changes_password(args)) return std::nullopt;
                  return "password:" + args[id].value_or("");
                });
    // Checking the current password, then hashing the new one.
    field.password_work([=, &users](const Arguments& args) -> std::vector<auth::PasswordJob> {
      if (!changes_password(args)) return {};
      const auto account = users.find_account(args[id].value_or(""));
      if (!account || !account->password_hash) return {};
      std::vector<auth::PasswordJob> jobs = hash_of(args[password]);
      jobs.insert(jobs.begin(), {args[current_password].value_or(""), *account->password_hash});
      return jobs;
    });
    field.resolve([=, &users](const Arguments& args, ResolverContext& context) -> json::value {
      const std::string& user_id = context.user_id();
      const auto account = users.find_account(user_id);
      if (!account) throw GraphQLError(std::string(api::kNotAuthorised));
      // The address is the account's name for signing in and for its mails; the profile
      // sends it along unchanged.
      if (const auto given = args[email];
          given && clean_email(*given) != clean_email(account->email)) {
        throw GraphQLError("The e-mail address of an account cannot be changed");
      }
      // Each field given is set; a null clears it.
      const auto text = [&](const api::Argument<std::string>& argument)
          -> std::optional<std::optional<std::string>> {
        if (!args.given(argument)) return std::nullopt;
        return args[argument];
      };
      store::ProfileChanges changes{.firstname = text(firstname),
                                    .lastname = text(lastname),
                                    .profile_img = text(profile_img),
                                    .role = text(role),
                                    .theme = text(theme),
                                    .currency = text(currency),
                                    .description = text(description),
                                    .rate = std::nullopt,
                                    .password_hash = std::nullopt};
      if (args.given(rate)) changes.rate = args[rate];
      const bool new_password = changes_password(args);
      if (new_password) {
        if (!account->password_hash) throw GraphQLError(std::string(kNoPasswordToChange));
        if (!auth::verify_password(args[current_password].value_or(""), *account->password_hash)) {
          throw GraphQLError("The current password is wrong");
        }
        changes.password_hash = auth::hash_password(args[password].value_or(""));
      }
      const auto transaction = s->store.begin();
      users.update_profile(user_id, changes, s->clock.iso_now());
      if (new_password) {
        // Every session opened with the old password ends; this one goes on with new tokens
        // (over HTTP its cookies are replaced).
        users.end_sessions(user_id, s->clock.unix_now_ms());
        sessions.start(context, user_id);
        links.send_password_changed(account->email);
      }
      members.publish_user(user_id);
      transaction->commit();
      if (new_password) log::info("password changed", {{"user", user_id}});
      return records.user_json(user_id, user_id, true);
    });
  }

  {
    auto field = registry.mutation(
        "ediUserLanguage",
        {.access = Access::record_member, .scope = "id", .record_check = require_self});
    const auto language = field.text("language");
    field.resolve([=, &users](const Arguments& args, ResolverContext& context) -> json::value {
      const std::string& user_id = context.user_id();
      const auto transaction = s->store.begin();
      users.set_language(user_id, args[language].value_or("en"), s->clock.iso_now());
      members.publish_user(user_id);
      transaction->commit();
      return records.user_json(user_id, user_id);
    });
  }

  {
    auto field = registry.mutation("setSetting", {.access = Access::session});
    const auto id = field.text("id");
    const auto name = field.text("name");
    const auto active = field.boolean("active");
    field.resolve([=, &users](const Arguments& args, ResolverContext& context) -> json::value {
      const std::string& user_id = context.user_id();
      const std::string setting_name = args[name].value_or("");
      if (setting_name.empty()) throw GraphQLError("A setting needs a name");
      const bool on = args[active].value_or(false);
      const std::string now = s->clock.iso_now();
      const auto transaction = s->store.begin();
      // By id when it is one of the caller's settings, else by name.
      std::optional<store::SettingRow> setting;
      if (const auto given = args[id]) setting = users.find_setting(user_id, *given);
      if (!setting) setting = users.find_setting_by_name(user_id, setting_name);
      std::string setting_id;
      if (setting) {
        setting_id = setting->id;
        users.update_setting(user_id, setting_id, setting_name, on, now);
      } else {
        setting_id = auth::new_object_id();
        users.add_setting(user_id, {setting_id, setting_name, on, now, now});
      }
      transaction->commit();
      return Records::setting_json(users.find_setting(user_id, setting_id).value());
    });
  }

  {
    auto field = registry.mutation("setIdbrowser", {.access = Access::session});
    const auto token = field.text("token");
    field.resolve([=, &users](const Arguments& args, ResolverContext& context) -> json::value {
      users.set_device(context.user_id(), args[token]);
      return true;
    });
  }

  registry.mutation("removeAccount", {.access = Access::session})
      .resolve([=, &users](const Arguments&, ResolverContext& context) -> json::value {
        const std::string user_id = context.user_id();
        store::TeamStore& teams = s->store.teams();
        const auto transaction = s->store.begin();
        const std::vector<std::string> joined = teams.teams_of(user_id);
        teams.forget_author(user_id);
        // Memberships, invitations, settings, link tokens and sessions go with the user.
        users.delete_user(user_id);
        // A team left without members goes too, so its address is free again.
        std::vector<std::string> remaining;
        for (const auto& team : joined) {
          if (teams.has_members(team)) {
            remaining.push_back(team);
          } else {
            teams.delete_team(team);
          }
        }
        for (const auto& team : remaining) members.publish_team(team, {});
        transaction->commit();
        log::info("account removed", {{"user", user_id}});
        sessions.clear_cookies(context);
        context.set_user({});
        return true;
      });

  {
    auto field = registry.query("getUsers", {.access = Access::session});
    const auto project = field.text("project");
    const auto task = field.text("task");
    field.resolve([=](const Arguments& args, ResolverContext& context) -> json::value {
      const std::string& user_id = context.user_id();
      if (const auto id = args[project]) return project_members(*s, *id, user_id);
      if (const auto id = args[task]) return task_assignees(*s, *id, user_id);
      const std::string team = members.current_team(user_id);
      const json::storage_ptr& storage = context.record_storage();
      json::array people(storage);
      if (team.empty()) return people;
      // One statement for the whole team, in the order people joined.
      s->store.teams().read_team_users(team, [&](const store::UserView& row) {
        people.push_back(records.user_from_row(row, user_id, false, storage));
      });
      return people;
    });
  }

  // ---- parts of records built only when selected ----

  registry.field("User", "team", [=](const json::value& source, ResolverContext&) -> json::value {
    const json::object& user = source.as_object();
    if (const json::value* built = user.if_contains("team")) return *built;
    if (!user.contains(kLazyTeamKey)) return nullptr;
    const std::string user_id(user.at("id").as_string());
    const std::string team = members.current_team(user_id);
    return team.empty() ? json::value(nullptr) : records.team_json(team, user_id);
  });
  registry.field("Team", "author",
                 [=](const json::value& source, ResolverContext& context) -> json::value {
                   const json::object& team = source.as_object();
                   if (const json::value* built = team.if_contains("author")) return *built;
                   const json::value* lazy = team.if_contains(kLazyAuthorKey);
                   if (!lazy) return nullptr;
                   return records.user_json_for_event(std::string(lazy->at("id").as_string()),
                                                      std::string(lazy->at("viewer").as_string()),
                                                      context.event_memo());
                 });

  // ---- live events, resolved for each subscriber ----

  {
    // Refused at once, rather than left silent, for a team the socket's user is not a member
    // of.
    auto field = registry.subscription("subUser", {.access = Access::team_member, .scope = "team"});
    const auto team = field.text("team");
    // The changed user of an event, when the socket's user may see it: the team variable is
    // the client's claim and counts only for a team the socket's user belongs to, and only
    // for events of that team.
    const auto visible_user = [=](const json::value& event, const Arguments& args,
                                  const ResolverContext& context) -> std::optional<std::string> {
      if (!context.signed_in() || !event.is_object()) return std::nullopt;
      const auto claimed = args[team];
      if (!claimed || !members.is_member(*claimed, context.user_id(), context.event_memo())) {
        return std::nullopt;
      }
      const auto& fields = event.as_object();
      const auto* teams = fields.if_contains("teams");
      if (!teams || !teams->is_array()) return std::nullopt;
      const auto& list = teams->as_array();
      if (std::find(list.begin(), list.end(), json::value(*claimed)) == list.end()) {
        return std::nullopt;
      }
      return std::string(fields.at("userId").as_string());
    };
    // Everyone but the user themself sees the same record (user_json_for_event), and nothing
    // a User selection reaches depends on who asks; the user sees their private fields.
    field.view([=](const json::value& event, const Arguments& args,
                   ResolverContext& context) -> graphql::EventView {
      const auto user = visible_user(event, args, context);
      if (!user) return {.visible = false, .shared_key = {}};
      if (*user == context.user_id()) return {};
      return {.visible = true, .shared_key = "others"};
    });
    field.resolve([=](const json::value& event, const Arguments& args,
                      ResolverContext& context) -> json::value {
      const auto user = visible_user(event, args, context);
      if (!user) return nullptr;
      return records.user_json_for_event(*user, context.user_id(), context.event_memo());
    });
  }
}

}  // namespace quorvia::schema
