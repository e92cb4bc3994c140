#pragma once

// Who belongs where, and the writes the account, team and project flows share: teams of one's
// own, memberships and invitations, accounts made by sign-up or by an invitation, and the live
// events that tell a team's people or a user's teams about a change.

#include <boost/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "api/services.h"
#include "bus/event_bus.h"

namespace quorvia::schema {

class Memberships {
 public:
  explicit Memberships(api::Services& services) : services_(services) {}

  // The user's current team while they are a member of it; empty otherwise.
  std::string current_team(const std::string& user_id) const;
  // "member", "invited", or nullopt.
  std::optional<std::string> membership(const std::string& team_id,
                                        const std::string& user_id) const;
  // Whether `user_id` is a member of `team_id`. While a live event is delivered (`memo` set),
  // from the team's members loaded once for all of the event's subscribers.
  bool is_member(const std::string& team_id, const std::string& user_id,
                 bus::EventMemo* memo) const;

  // A new team with `author` as its first member. Returns its id.
  std::string create_team(const std::string& name, const std::string& author) const;
  void add_member(const std::string& team_id, const std::string& user_id,
                  std::string_view status) const;
  void set_current_team(const std::string& user_id, const std::string& team_id) const;
  // Ends `user_id`'s membership of `team_id`; a current team there moves to another team the
  // user is a member of.
  void drop_member(const std::string& team_id, const std::string& user_id) const;

  // A new account as sign-up makes it, with a team of its own that becomes its current team.
  // `password_hash` empty: an account that signs in only through a provider.
  std::string create_account(const std::string& email, const std::string& password_hash,
                             std::string_view state, const std::string& firstname,
                             const std::string& lastname, const std::optional<std::string>& img,
                             std::string_view login) const;
  // Turns an account an invitation made into an active one: its invitations become
  // memberships and the first of them its current team (a team of its own when it has none).
  // Returns the teams it joined, for their live events.
  std::vector<std::string> activate_invited(const std::string& user_id,
                                            const std::string& firstname) const;

  struct Invitee {
    std::string id;
    std::string state;
  };
  // The account of `email`, or a new 'invited' one that the person completes by signing up.
  Invitee account_for_invitation(const std::string& email) const;
  // Invites `user_id` into `team_id` on behalf of `inviter_id`: an invited membership (a
  // member stays a member) and an invitation record with `message` (empty: none).
  void record_team_invitation(const std::string& team_id, const std::string& user_id,
                              const std::string& inviter_id, const std::string& message) const;

  // Live events, announced inside the change's transaction (delivered once it commits).
  void publish_user(const std::string& user_id) const;
  void publish_team(const std::string& team_id, boost::json::array audience) const;
  // After someone left or was removed: their sockets end the subscriptions they may no longer
  // have.
  void publish_access_changed(const std::string& user_id) const;

 private:
  api::Services& services_;
};

}  // namespace quorvia::schema
