/*
 * Implements membership reads and writes over the store's users and teams, stamping writes with
 * the service clock and sending live events through the announcer; the class holds nothing but its
 * reference to the services. The compound flows are built from the single writes. create_account
 * makes the user, then a team through create_team, which adds the author as a member, then makes
 * that team current. The publish methods only read and announce.
 */
#include "schema/memberships.h"

#include <unordered_set>

#include "auth/crypto.h"

namespace quorvia::schema {

namespace json = boost::json;

std::string Memberships::current_team(const std::string& user_id) const {
  // An absent current team comes back as an empty string, which callers test with empty().
  return services_.store.users().current_team(user_id).value_or("");
}

std::optional<std::string> Memberships::membership(const std::string& team_id,
                                                   const std::string& user_id) const {
  return services_.store.teams().membership(team_id, user_id);
}

bool Memberships::is_member(const std::string& team_id, const std::string& user_id,
                            bus::EventMemo* memo) const {
  // Comparing the optional with "member" is false for nullopt and for "invited", so neither counts
  // as membership.
  if (!memo) return membership(team_id, user_id) == "member";
  using Members = std::unordered_set<std::string>;
  // The memo key carries the team id, so an event touching several teams keeps a separate set for
  // each.
  const Members& members = memo->get<Members>("members:" + team_id, [&] {
    Members ids;
    for (auto& id : services_.store.teams().member_ids(team_id)) ids.insert(std::move(id));
    return ids;
  });
  return members.contains(user_id);
}

std::string Memberships::create_team(const std::string& name, const std::string& author) const {
  // The id is made here so it can be returned, and the author is added only after the team row
  // exists.
  std::string id = auth::new_object_id();
  services_.store.teams().create_team(id, name, author, services_.clock.iso_now());
  add_member(id, author, "member");
  return id;
}

void Memberships::add_member(const std::string& team_id, const std::string& user_id,
                             std::string_view status) const {
  services_.store.teams().add_member(team_id, user_id, status, services_.clock.iso_now());
}

void Memberships::set_current_team(const std::string& user_id, const std::string& team_id) const {
  services_.store.users().set_current_team(user_id, team_id);
}

void Memberships::drop_member(const std::string& team_id, const std::string& user_id) const {
  services_.store.teams().remove_member(team_id, user_id);
  services_.store.users().move_current_team_away(user_id, team_id);
}

std::string Memberships::create_account(const std::string& email, const std::string& password_hash,
                                        std::string_view state, const std::string& firstname,
                                        const std::string& lastname,
                                        const std::optional<std::string>& img,
                                        std::string_view login) const {
  std::string user_id = auth::new_object_id();
  // An empty hash is stored as no hash, not as an empty string.
  services_.store.users().create_user(
      {.id = user_id,
       .email = email,
       .state = std::string(state),
       .password_hash =
           password_hash.empty() ? std::nullopt : std::optional<std::string>(password_hash),
       .firstname = firstname,
       .lastname = lastname,
       .profile_img = img,
       .login = std::string(login),
       .created_at = services_.clock.iso_now()});
  // A firstname of "Ada" gives "Ada's team"; an empty firstname gives "My team".
  const std::string team =
      create_team(firstname.empty() ? "My team" : firstname + "'s team", user_id);
  // create_team already made the user a member, so current_team returns this team straight away.
  set_current_team(user_id, team);
  return user_id;
}

std::vector<std::string> Memberships::activate_invited(const std::string& user_id,
                                                       const std::string& firstname) const {
  // Listed before accept_invitations runs, so the result names the teams whose invitations this
  // call turns into memberships.
  std::vector<std::string> joined = services_.store.teams().invited_teams(user_id);
  services_.store.teams().accept_invitations(user_id);
  services_.store.users().activate(user_id, services_.clock.iso_now());
  // Looked up after accepting, so a just-accepted team can become current; a new team is made only
  // when there is no member team.
  const auto first = services_.store.teams().first_member_team(user_id);
  const std::string team =
      first ? *first : create_team(firstname.empty() ? "My team" : firstname + "'s team", user_id);
  set_current_team(user_id, team);
  return joined;
}

Memberships::Invitee Memberships::account_for_invitation(const std::string& email) const {
  // An existing account is returned with its own state, whatever it is, and nothing is written.
  if (const auto existing = services_.store.users().find_account_by_email(email)) {
    return {existing->id, existing->state};
  }
  // A fresh account has only the address and the invited state: no password hash, names or login.
  Invitee invitee{auth::new_object_id(), "invited"};
  services_.store.users().create_user({.id = invitee.id,
                                       .email = email,
                                       .state = "invited",
                                       .password_hash = std::nullopt,
                                       .firstname = "",
                                       .lastname = "",
                                       .profile_img = std::nullopt,
                                       .login = "",
                                       .created_at = services_.clock.iso_now()});
  return invitee;
}

void Memberships::record_team_invitation(const std::string& team_id, const std::string& user_id,
                                         const std::string& inviter_id,
                                         const std::string& message) const {
  add_member(team_id, user_id, "invited");
  // Each call stores a new invitation record with a fresh id; an empty message is stored as null.
  services_.store.teams().add_invitation(
      auth::new_object_id(), team_id, user_id, inviter_id,
      message.empty() ? std::nullopt : std::optional<std::string>(message),
      services_.clock.iso_now());
}

void Memberships::publish_user(const std::string& user_id) const {
  json::array teams;
  for (const auto& team : services_.store.teams().member_teams_of(user_id)) {
    teams.push_back(json::value(team));
  }
  services_.announcer.announce("subUser",
                               json::object{{"userId", user_id}, {"teams", std::move(teams)}});
}

void Memberships::publish_team(const std::string& team_id, json::array audience) const {
  // The team's people are appended after any ids the caller passed in; duplicates are not removed.
  for (const auto& id : services_.store.teams().people_ids(team_id)) {
    audience.push_back(json::value(id));
  }
  services_.announcer.announce(
      "subTeam", json::object{{"teamId", team_id}, {"audience", std::move(audience)}});
}

void Memberships::publish_access_changed(const std::string& user_id) const {
  services_.announcer.announce(bus::kAccessChangedTopic, json::object{{"userId", user_id}});
}

}  // namespace quorvia::schema
