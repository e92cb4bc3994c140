// Teams: the current team and the list, creating, editing and switching teams, members and
// invitations, and the team's live events.
#include <algorithm>
#include <boost/json/serialize.hpp>

#include "auth/crypto.h"
#include "graphql/error.h"
#include "schema/accounts_internal.h"

namespace quorvia::schema::internal {

namespace {

constexpr std::string_view kTeamAddressTaken = "That team address is already taken";
constexpr std::size_t kMaxInvitationText = 2000;

// Labels a team may not take: the service's own sub-domains.
constexpr std::string_view kReservedTeamAddresses[] = {"app", "www", "api"};

}  // namespace

// The address a team may use: lower-cased, a to z, 0 to 9 and "-", at most 63 characters
// (one DNS label), not starting or ending with "-". Empty means "no address". Throws the
// person-facing reason otherwise.
std::string checked_team_address(std::string_view typed) {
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
  return url;
}

void register_team_resolvers(graphql::Schema& schema, const std::shared_ptr<AccountsResolvers>& r) {
  using Args = const json::object&;
  const auto on = root_field_registrar(schema);

  on("Query", "getTeam", [r](Args, void* raw) -> json::value {
    const std::string user_id = r->require_user(raw);
    const std::string team = r->current_team(user_id);
    if (team.empty()) return nullptr;
    return r->team_json(team, user_id, AccountsResolvers::record_storage(raw));
  });

  on("Query", "getTeams", [r](Args, void* raw) -> json::value {
    const std::string user_id = r->require_user(raw);
    const std::vector<std::string> ids = r->store_.teams().teams_of(user_id);
    json::array teams;
    for (const auto& id : ids) teams.push_back(r->team_json(id, user_id));
    return teams;
  });

  on("Mutation", "setTeam", [r](Args args, void* raw) -> json::value {
    const std::string user_id = r->require_user(raw);
    const auto transaction = r->store_.begin();
    const std::string team = r->create_team(text_arg(args, "name").value_or("New team"), user_id);
    if (const auto logo = text_arg(args, "logo")) {
      store::TeamChanges changes;
      changes.logo = std::optional<std::string>(*logo);
      r->store_.teams().update_team(team, changes);
    }
    transaction->commit();
    r->publish_team(team, {});
    return r->team_json(team, user_id);
  });

  on("Mutation", "leaveTeam", [r](Args args, void* raw) -> json::value {
    const std::string user_id = r->require_user(raw);
    const auto team = text_arg(args, "team").value_or("");
    if (!r->membership(team, user_id)) throw GraphQLError(std::string(kNotAuthorised));
    const auto transaction = r->store_.begin();
    if (r->store_.teams().count_teams_of(user_id) <= 1) {
      throw GraphQLError("This is your last Team. You cannot leave your last team.");
    }
    r->drop_member(team, user_id);
    transaction->commit();
    r->publish_team(team, json::array{json::value(user_id)});
    return r->team_json(team, user_id);
  });

  on("Mutation", "updateTeam", [r](Args args, void* raw) -> json::value {
    const std::string user_id = r->require_user(raw);
    RequestContext& context = caller(raw);
    const std::string team = text_arg(args, "team").value_or("");
    const auto status = r->membership(team, user_id);
    if (!status) throw GraphQLError(std::string(kNotAuthorised));
    // `user` switches the caller's current team; nobody switches another person's team.
    const auto user = text_arg(args, "user");
    if (args.if_contains("user") && !args.at("user").is_null() && user != user_id) {
      throw GraphQLError(std::string(kNotAuthorised));
    }
    const bool edits = args.if_contains("name") || args.if_contains("url") ||
                       args.if_contains("logo") || args.if_contains("ambientAnswers") ||
                       args.if_contains("brainMention") || args.if_contains("reportsAi") ||
                       (args.if_contains("kick") && !args.at("kick").is_null());
    // Switching to a team one was invited to accepts the invitation; everything else is for
    // members only.
    if (*status != "member" && (edits || !user)) throw GraphQLError(std::string(kNotAuthorised));

    const auto transaction = r->store_.begin();
    json::array audience;
    bool changed = false;
    store::TeamChanges changes;
    if (const auto* name = args.if_contains("name"); name && !name->is_null()) {
      std::string text(name->as_string());
      while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.pop_back();
      while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) {
        text.erase(0, 1);
      }
      if (text.empty()) throw GraphQLError("A team needs a name");
      changes.name = text;
      changed = true;
    }
    if (const auto* url = args.if_contains("url")) {
      const std::string address =
          url->is_string() ? checked_team_address(url->as_string()) : std::string();
      if (!address.empty() && r->store_.teams().address_taken(address, team)) {
        throw GraphQLError(std::string(kTeamAddressTaken));
      }
      changes.url =
          address.empty() ? std::optional<std::string>() : std::optional<std::string>(address);
      changed = true;
    }
    if (const auto* logo = args.if_contains("logo")) {
      changes.logo = logo->is_string() ? std::optional<std::string>(logo->as_string())
                                       : std::optional<std::string>();
      changed = true;
    }
    changes.ambient_answers = bool_arg(args, "ambientAnswers");
    changes.brain_mention = bool_arg(args, "brainMention");
    changes.reports_ai = bool_arg(args, "reportsAi");
    if (changes.ambient_answers || changes.brain_mention || changes.reports_ai) changed = true;
    r->store_.teams().update_team(team, changes);
    if (const auto kick = text_arg(args, "kick")) {
      if (*kick == user_id)
        throw GraphQLError("You cannot remove yourself; leave the team instead");
      if (!r->membership(team, *kick)) throw GraphQLError("No such member");
      r->drop_member(team, *kick);
      audience.push_back(json::value(*kick));
      changed = true;
    }
    if (user) {
      if (*status != "member") {
        r->add_member(team, user_id, "member");
        changed = true;
      }
      r->set_current_team(user_id, team);
    }
    transaction->commit();
    // The page reads the current team from the "user" cookie.
    if (user && !context.over_socket) context.set_cookies.push_back(r->user_cookie(user_id));
    if (changed) r->publish_team(team, std::move(audience));
    return r->team_json(team, user_id);
  });

  on("Mutation", "addUserTeam", [r](Args args, void* raw) -> json::value {
    const std::string user_id = r->require_user(raw);
    RequestContext& context = caller(raw);
    const std::string team = r->current_team(user_id);
    if (team.empty()) throw GraphQLError(std::string(kNotAuthorised));
    const std::string text = text_arg(args, "text").value_or("");
    if (text.size() > kMaxInvitationText) throw GraphQLError("The message is too long");

    std::string target;
    std::string email;
    if (const auto id = text_arg(args, "id"); id && !id->empty()) {
      // By id only people the caller already shares a team with: an id must not reveal a
      // stranger's address.
      const auto teammate = r->store_.teams().find_teammate(*id, user_id);
      if (!teammate) throw GraphQLError("No such user");
      target = teammate->id;
      email = teammate->email;
    } else {
      email = clean_email(text_arg(args, "email").value_or(""));
      if (email.empty()) throw GraphQLError("Email cannot be empty");
      if (!looks_like_email(email)) throw GraphQLError("Email invalid");
    }
    r->limit(r->mail_per_address_, "invite:" + email, r->mail_per_client_, context);

    const auto transaction = r->store_.begin();
    std::string state = "invited";
    if (target.empty()) {
      const auto invitee = r->account_for_invitation(email);
      target = invitee.id;
      state = invitee.state;
    } else {
      state = r->store_.users().find_account(target).value().state;
    }
    if (r->membership(team, target) == "member") {
      throw GraphQLError("This person is already a member of the team");
    }
    r->record_team_invitation(team, target, user_id, text);

    const std::string team_name = r->store_.teams().find_team(team).value().name;
    std::string inviter;
    r->store_.users().read_user(user_id, [&](const store::UserView& row) {
      inviter = std::string(row.firstname);
      if (!row.lastname.empty())
        inviter += (inviter.empty() ? "" : " ") + std::string(row.lastname);
      if (inviter.empty()) inviter = std::string(row.email);
    });
    // An account still to be made signs up on the invitation's sign-up page; anyone else
    // signs in and finds the team in the team switcher.
    // The invitation's token proves the address when the account is completed: the user id in
    // the link is no secret (team members see the invited people).
    const std::string link = state == "invited"
                                 ? r->page_link("/signup/user/u/" + target +
                                                "?token=" + r->new_link_token(target, "verify"))
                                 : r->page_link("/signin");
    std::string body = inviter + " invited you to join the team \"" + team_name + "\" on Quorvia.";
    if (!text.empty()) body += "\n\n" + text;
    body += state == "invited" ? "\n\nCreate your account here: " + link
                               : "\n\nSign in to join: " + link;
    r->send_mail(email, "You are invited to " + team_name + " on Quorvia", body, link);
    transaction->commit();
    r->publish_team(team, {});
    return r->team_json(team, user_id);
  });

  on("Mutation", "removeUserTeam", [r](Args args, void* raw) -> json::value {
    const std::string user_id = r->require_user(raw);
    const std::string team = r->team_of_caller(user_id, args, "team");
    const std::string target = text_arg(args, "user").value_or("");
    if (target == user_id) throw GraphQLError("You cannot remove yourself; leave the team instead");
    if (!r->membership(team, target)) throw GraphQLError("No such member");
    const auto transaction = r->store_.begin();
    r->drop_member(team, target);
    transaction->commit();
    // The removed person hears of it too, so their team list drops the team.
    r->publish_team(team, json::array{json::value(target)});
    return r->team_json(team, user_id);
  });

  // ---- live events, resolved for each subscriber ----

  schema.set_resolver("Subscription", "subTeam",
                      graphql::SimpleFieldResolver([r](const json::value& event, Args args,
                                                       void* raw) -> json::value {
                        const auto* context = static_cast<const RequestContext*>(raw);
                        if (!context || !context->signed_in() || !event.is_object()) return nullptr;
                        if (text_arg(args, "user") != context->user_id) return nullptr;
                        const auto& fields = event.as_object();
                        const auto& audience = fields.at("audience").as_array();
                        if (std::find(audience.begin(), audience.end(),
                                      json::value(context->user_id)) == audience.end()) {
                          return nullptr;
                        }
                        return r->team_json_for_event(std::string(fields.at("teamId").as_string()),
                                                      context->user_id, context->event_memo);
                      }));
  // Each user follows only their own teams: another user's id is refused at once.
  schema.set_subscribe_check("subTeam", [r](Args args, void* raw) {
    if (text_arg(args, "user") != r->require_user(raw)) {
      throw GraphQLError(std::string(kNotAuthorised));
    }
  });
}

}  // namespace quorvia::schema::internal
