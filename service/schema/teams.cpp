// Teams: the current team and the list, creating, editing and switching teams, members and
// invitations, and the team's live events.
#include "schema/teams.h"

#include <algorithm>
#include <boost/json.hpp>
#include <string>
#include <vector>

#include "auth/crypto.h"
#include "graphql/error.h"
#include "schema/memberships.h"
#include "schema/records.h"
#include "schema/sessions.h"
#include "schema/text.h"

namespace quorvia::schema {

namespace {

namespace json = boost::json;
using api::Access;
using api::Arguments;
using api::ResolverContext;
using graphql::GraphQLError;

constexpr std::string_view kTeamAddressTaken = "That team address is already taken";
constexpr std::size_t kMaxInvitationText = 2000;

// Labels a team may not take: the service's own sub-domains.
constexpr std::string_view kReservedTeamAddresses[] = {"app", "www", "api"};

// Whether a team address would name one of the service's own hosts. A team lives at its
// address as the first label of a host ("acme" -> acme.example.com), so the first label of
// each own host is taken ("app" of app.example.com, all of "localhost"). Addresses of IP
// literals name no team.
bool names_an_own_host(const std::string& url, const std::vector<std::string>& own_hosts) {
  for (const auto& host : own_hosts) {
    if (host.empty() || host.front() == '[') continue;
    const bool ip_literal = std::all_of(host.begin(), host.end(),
                                        [](char c) { return (c >= '0' && c <= '9') || c == '.'; });
    if (ip_literal) continue;
    if (url == host.substr(0, host.find('.'))) return true;
  }
  return false;
}

// The address a team may use: lower-cased, a to z, 0 to 9 and "-", at most 63 characters
// (one DNS label), not starting or ending with "-", and none of the service's own names.
// Empty means "no address". Throws the person-facing reason otherwise.
std::string checked_team_address(std::string_view typed,
                                 const std::vector<std::string>& own_hosts) {
  std::string url;
  for (const char c : typed)
    url.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  while (!url.empty() && std::isspace(static_cast<unsigned char>(url.front()))) url.erase(0, 1);
  while (!url.empty() && std::isspace(static_cast<unsigned char>(url.back()))) url.pop_back();
  if (url.empty()) return url;
  const bool allowed = std::all_of(url.begin(), url.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
  });
  if (!allowed) {
    throw GraphQLError("A team address may only use the letters a to z, digits and \"-\"");
  }
  if (url.size() > 63) throw GraphQLError("A team address may have at most 63 characters");
  if (url.front() == '-' || url.back() == '-') {
    throw GraphQLError("A team address cannot start or end with \"-\"");
  }
  for (const auto reserved : kReservedTeamAddresses) {
    if (url == reserved) throw GraphQLError(std::string(kTeamAddressTaken));
  }
  if (names_an_own_host(url, own_hosts)) throw GraphQLError(std::string(kTeamAddressTaken));
  return url;
}

}  // namespace

void register_teams(api::OperationRegistry& registry, api::Services& services) {
  api::Services* const s = &services;
  const Records records(services.store);
  const Memberships members(services);
  const Sessions sessions(services);
  const AccountLinks links(services);
  // Anyone on the team's list, member or invited, reaches the team.
  const api::RecordCheck on_the_list = [members](const std::string& team,
                                                 ResolverContext& context) {
    if (!members.membership(team, context.user_id())) {
      throw GraphQLError(std::string(api::kNotAuthorised));
    }
  };

  registry.query("getTeam", {.access = Access::session})
      .resolve([=](const Arguments&, ResolverContext& context) -> json::value {
        const std::string team = members.current_team(context.user_id());
        if (team.empty()) return nullptr;
        return records.team_json(team, context.user_id(), context.record_storage());
      });

  registry.query("getTeams", {.access = Access::session})
      .resolve([=](const Arguments&, ResolverContext& context) -> json::value {
        json::array teams;
        for (const auto& id : s->store.teams().teams_of(context.user_id())) {
          teams.push_back(records.team_json(id, context.user_id()));
        }
        return teams;
      });

  {
    auto field = registry.mutation("setTeam", {.access = Access::session});
    const auto name = field.text("name");
    const auto logo = field.text("logo");
    field.resolve([=](const Arguments& args, ResolverContext& context) -> json::value {
      const auto transaction = s->store.begin();
      const std::string team =
          members.create_team(args[name].value_or("New team"), context.user_id());
      if (const auto image = args[logo]) {
        store::TeamChanges changes;
        changes.logo = std::optional<std::string>(*image);
        s->store.teams().update_team(team, changes);
      }
      members.publish_team(team, {});
      transaction->commit();
      return records.team_json(team, context.user_id());
    });
  }

  {
    auto field = registry.mutation(
        "leaveTeam",
        {.access = Access::record_member, .scope = "team", .record_check = on_the_list});
    const auto team = field.text("team");
    field.resolve([=](const Arguments& args, ResolverContext& context) -> json::value {
      const std::string& user_id = context.user_id();
      const std::string id = args[team].value_or("");
      const auto transaction = s->store.begin();
      // Leaving a team one has not joined declines its invitation, whatever else one has.
      if (members.membership(id, user_id) == "member" &&
          s->store.teams().count_member_teams(user_id) <= 1) {
        throw GraphQLError("This is your last Team. You cannot leave your last team.");
      }
      members.drop_member(id, user_id);
      members.publish_team(id, json::array{json::value(user_id)});
      members.publish_access_changed(user_id);
      transaction->commit();
      return records.team_json(id, user_id);
    });
  }

  {
    auto field = registry.mutation(
        "updateTeam",
        {.access = Access::record_member, .scope = "team", .record_check = on_the_list});
    const auto team_arg = field.text("team");
    const auto user_arg = field.text("user");
    const auto name = field.text("name");
    const auto url = field.text("url");
    const auto logo = field.text("logo");
    const auto kick = field.text("kick");
    const auto ambient_answers = field.boolean("ambientAnswers");
    const auto brain_mention = field.boolean("brainMention");
    const auto reports_ai = field.boolean("reportsAi");
    field.resolve([=](const Arguments& args, ResolverContext& context) -> json::value {
      const std::string& user_id = context.user_id();
      const std::string team = args[team_arg].value_or("");
      const auto status = members.membership(team, user_id);
      // `user` switches the caller's current team; nobody switches another person's team.
      const auto user = args[user_arg];
      if (user && *user != user_id) throw GraphQLError(std::string(api::kNotAuthorised));
      const bool edits = args.given(name) || args.given(url) || args.given(logo) ||
                         args.given(ambient_answers) || args.given(brain_mention) ||
                         args.given(reports_ai) || args[kick].has_value();
      // Switching to a team one was invited to accepts the invitation; everything else is for
      // members only.
      if (*status != "member" && (edits || !user)) {
        throw GraphQLError(std::string(api::kNotAuthorised));
      }

      const auto transaction = s->store.begin();
      json::array audience;
      bool changed = false;
      store::TeamChanges changes;
      if (const auto given = args[name]) {
        const std::string text = trimmed(*given);
        if (text.empty()) throw GraphQLError("A team needs a name");
        changes.name = text;
        changed = true;
      }
      if (args.given(url)) {
        const std::string address =
            checked_team_address(args[url].value_or(""), s->accounts.own_hosts);
        if (!address.empty() && s->store.teams().address_taken(address, team)) {
          throw GraphQLError(std::string(kTeamAddressTaken));
        }
        changes.url =
            address.empty() ? std::optional<std::string>() : std::optional<std::string>(address);
        changed = true;
      }
      if (args.given(logo)) {
        changes.logo = args[logo];
        changed = true;
      }
      changes.ambient_answers = args[ambient_answers];
      changes.brain_mention = args[brain_mention];
      changes.reports_ai = args[reports_ai];
      if (changes.ambient_answers || changes.brain_mention || changes.reports_ai) changed = true;
      s->store.teams().update_team(team, changes);
      if (const auto kicked = args[kick]) {
        if (*kicked == user_id) {
          throw GraphQLError("You cannot remove yourself; leave the team instead");
        }
        if (!members.membership(team, *kicked)) throw GraphQLError("No such member");
        members.drop_member(team, *kicked);
        audience.push_back(json::value(*kicked));
        changed = true;
      }
      if (user) {
        if (*status != "member") {
          members.add_member(team, user_id, "member");
          changed = true;
        }
        members.set_current_team(user_id, team);
      }
      if (changed) members.publish_team(team, std::move(audience));
      if (const auto kicked = args[kick]) members.publish_access_changed(*kicked);
      transaction->commit();
      // The page reads the current team from the "user" cookie.
      if (user && !context.over_socket()) context.set_cookie(sessions.user_cookie(user_id));
      return records.team_json(team, user_id);
    });
  }

  {
    auto field = registry.mutation("addUserTeam", {.access = Access::session});
    const auto text_arg = field.text("text");
    const auto id_arg = field.text("id");
    const auto email_arg = field.text("email");
    field.resolve([=](const Arguments& args, ResolverContext& context) -> json::value {
      const std::string& user_id = context.user_id();
      const std::string team = members.current_team(user_id);
      if (team.empty()) throw GraphQLError(std::string(api::kNotAuthorised));
      const std::string text = args[text_arg].value_or("");
      if (text.size() > kMaxInvitationText) throw GraphQLError("The message is too long");

      std::string target;
      std::string email;
      if (const auto id = args[id_arg]; id && !id->empty()) {
        // By id only people the caller already shares a team with: an id must not reveal a
        // stranger's address.
        const auto teammate = s->store.teams().find_teammate(*id, user_id);
        if (!teammate) throw GraphQLError("No such user");
        target = teammate->id;
        email = teammate->email;
      } else {
        email = clean_email(args[email_arg].value_or(""));
        if (email.empty()) throw GraphQLError("Email cannot be empty");
        if (!looks_like_email(email)) throw GraphQLError("Email invalid");
      }
      // Counted here, not in the declaration: the address may come from the teammate's record.
      api::count_attempt(s->limits.mail(), "invite:" + email, context);

      const auto transaction = s->store.begin();
      std::string state = "invited";
      if (target.empty()) {
        const auto invitee = members.account_for_invitation(email);
        target = invitee.id;
        state = invitee.state;
      } else {
        state = s->store.users().find_account(target).value().state;
      }
      if (members.membership(team, target) == "member") {
        throw GraphQLError("This person is already a member of the team");
      }
      members.record_team_invitation(team, target, user_id, text);

      const std::string team_name = s->store.teams().find_team(team).value().name;
      std::string inviter;
      s->store.users().read_user(user_id, [&](const store::UserView& row) {
        inviter = std::string(row.firstname);
        if (!row.lastname.empty()) {
          inviter += (inviter.empty() ? "" : " ") + std::string(row.lastname);
        }
        if (inviter.empty()) inviter = std::string(row.email);
      });
      // An account still to be made signs up on the invitation's sign-up page; anyone else
      // signs in and finds the team in the team switcher. The invitation's token proves the
      // address when the account is completed: the user id in the link is no secret (team
      // members see the invited people). Each mail has a link of its own, and an earlier mail's
      // link keeps working: a second invitation must not void the first one's message.
      const std::string link =
          state == "invited" ? s->mailer.page_link("/signup/user/u/" + target +
                                                   "?token=" + links.new_invitation_token(target))
                             : s->mailer.page_link("/signin");
      std::string body =
          inviter + " invited you to join the team \"" + team_name + "\" on Quorvia.";
      if (!text.empty()) body += "\n\n" + text;
      body += state == "invited" ? "\n\nCreate your account here: " + link
                                 : "\n\nSign in to join: " + link;
      s->mailer.send(email, "You are invited to " + team_name + " on Quorvia", body, link);
      members.publish_team(team, {});
      transaction->commit();
      return records.team_json(team, user_id);
    });
  }

  {
    auto field =
        registry.mutation("removeUserTeam", {.access = Access::team_member, .scope = "team"});
    const auto team_arg = field.text("team");
    const auto user_arg = field.text("user");
    field.resolve([=](const Arguments& args, ResolverContext& context) -> json::value {
      const std::string& user_id = context.user_id();
      const std::string team = args[team_arg].value_or("");
      const std::string target = args[user_arg].value_or("");
      if (target == user_id) {
        throw GraphQLError("You cannot remove yourself; leave the team instead");
      }
      if (!members.membership(team, target)) throw GraphQLError("No such member");
      const auto transaction = s->store.begin();
      members.drop_member(team, target);
      // The removed person hears of it too, so their team list drops the team.
      members.publish_team(team, json::array{json::value(target)});
      members.publish_access_changed(target);
      transaction->commit();
      return records.team_json(team, user_id);
    });
  }

  // ---- live events, resolved for each subscriber ----

  {
    auto field = registry.subscription("subTeam", {.access = Access::session});
    const auto user = field.text("user");
    // Each user follows only their own teams: another user's id is refused at once.
    field.check([=](const Arguments& args, ResolverContext& context) {
      if (args[user] != context.user_id()) throw GraphQLError(std::string(api::kNotAuthorised));
    });
    field.resolve([=](const json::value& event, const Arguments& args,
                      ResolverContext& context) -> json::value {
      if (!context.signed_in() || !event.is_object()) return nullptr;
      if (args[user] != context.user_id()) return nullptr;
      const auto& fields = event.as_object();
      const auto& audience = fields.at("audience").as_array();
      if (std::find(audience.begin(), audience.end(), json::value(context.user_id())) ==
          audience.end()) {
        return nullptr;
      }
      return records.team_json_for_event(std::string(fields.at("teamId").as_string()),
                                         context.user_id(), context.event_memo());
    });
  }
}

}  // namespace quorvia::schema
