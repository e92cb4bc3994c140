#pragma once

// The callers that authorisation tables try each operation as, all in one service:
// - the owner of a team, with two shared projects, "Alpha" and "Beta";
// - a member of that team who came through Alpha's invitation mail and is in Alpha;
// - a teammate who came through Beta's invitation: in the team, not in Alpha;
// - an outsider with a team of their own;
// - anonymous, without a session;
// - invitees, added on demand, invited into the owner's team by address;
// - and, on demand, people with teams of their own in each state of an invitation to the
//   owner's team: pending (not answered), accepted (joined through it) and removed (joined,
//   then removed by the owner).
// Start the service with --dev-mail.

#include <gtest/gtest.h>

#include <boost/json.hpp>
#include <deque>
#include <memory>
#include <string>

#include "account_fixture.h"
#include "graphql_client.h"
#include "service_process.h"

namespace quorvia::testing {

class Callers {
 public:
  explicit Callers(ServiceProcess& service)
      : owner(service),
        member(service),
        teammate(service),
        outsider(service),
        anonymous(service),
        service_(service) {
    owner_id = make_account(service, owner, "owner@example.test");
    team =
        std::string(owner.run("{ getTeam { id } }").at("data").at("getTeam").at("id").as_string());
    alpha = shared_project("Alpha", "member@example.test");
    beta = shared_project("Beta", "mate@example.test");
    member_id = make_account(service, member, "member@example.test", invited_to(alpha, owner_id));
    teammate_id = make_account(service, teammate, "mate@example.test", invited_to(beta, owner_id));
    outsider_id = make_account(service, outsider, "outsider@example.test");
  }

  // A person the owner invites into the team by address, not signed in yet: their client and
  // their (invited) account's id.
  struct Invitee {
    GraphqlClient client;
    std::string id;
  };
  Invitee& invitee(const std::string& email) {
    invitees_.push_back({GraphqlClient(service_), invite(email)});
    return invitees_.back();
  }

  // People in each state of an invitation to the owner's team; made on first use.
  struct InvitationStates {
    explicit InvitationStates(ServiceProcess& service)
        : pending(service), accepted(service), removed(service) {}
    GraphqlClient pending;
    GraphqlClient accepted;
    GraphqlClient removed;
    std::string pending_id;
    std::string accepted_id;
    std::string removed_id;
  };
  InvitationStates& invitation_states() {
    if (states_) return *states_;
    states_ = std::make_unique<InvitationStates>(service_);
    states_->pending_id = make_account(service_, states_->pending, "pending@example.test");
    states_->accepted_id = make_account(service_, states_->accepted, "accepted@example.test");
    states_->removed_id = make_account(service_, states_->removed, "removed@example.test");
    for (const auto* email :
         {"pending@example.test", "accepted@example.test", "removed@example.test"}) {
      invite(email);
    }
    // Switching to the team one was invited to accepts the invitation.
    const std::string accept = R"(mutation Accept($team: ID!, $user: ID) {
      updateTeam(team: $team, user: $user) { id } })";
    EXPECT_EQ(states_->accepted.error(accept, {{"team", team}, {"user", states_->accepted_id}}),
              "");
    EXPECT_EQ(states_->removed.error(accept, {{"team", team}, {"user", states_->removed_id}}), "");
    EXPECT_EQ(owner.error(R"(mutation Remove($user: ID!, $team: ID!) {
                removeUserTeam(user: $user, team: $team) { id } })",
                          {{"user", states_->removed_id}, {"team", team}}),
              "");
    return *states_;
  }

  GraphqlClient owner;
  GraphqlClient member;
  GraphqlClient teammate;
  GraphqlClient outsider;
  GraphqlClient anonymous;
  std::string owner_id;
  std::string member_id;
  std::string teammate_id;
  std::string outsider_id;
  std::string team;  // the owner's team
  std::string alpha;
  std::string beta;

 private:
  // The owner invites `email` into the team; the invited person's id.
  std::string invite(const std::string& email) {
    const auto reply = owner.run(
        R"(mutation Invite($email: String) { addUserTeam(email: $email) { invited { id email } } })",
        {{"email", email}});
    EXPECT_FALSE(reply.contains("errors")) << boost::json::serialize(reply);
    std::string id;
    for (const auto& person : reply.at("data").at("addUserTeam").at("invited").as_array()) {
      if (person.at("email") == boost::json::value(email)) id = person.at("id").as_string();
    }
    return id;
  }

  // A project of the owner's, shared with `email` by an invitation mail.
  std::string shared_project(const std::string& name, const std::string& email) {
    const auto reply = owner.run(
        R"(mutation SetProject($name: String!, $newusers: [Employee]) {
          setProject(name: $name, newusers: $newusers) { id } })",
        {{"name", name}, {"newusers", boost::json::array{{{"email", email}}}}});
    EXPECT_FALSE(reply.contains("errors")) << boost::json::serialize(reply);
    return std::string(reply.at("data").at("setProject").at("id").as_string());
  }

  ServiceProcess& service_;
  std::deque<Invitee> invitees_;
  std::unique_ptr<InvitationStates> states_;
};

}  // namespace quorvia::testing
