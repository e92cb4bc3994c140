#pragma once

// Teams, their memberships ("member" or "invited") and the invitation records.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "store/users.h"

namespace quorvia::store {

struct TeamRow {
  std::string id;
  std::string name;
  std::optional<std::string> logo;
  std::optional<std::string> url;
  std::optional<std::string> author_id;
  bool ambient_answers = false;
  bool brain_mention = false;
  bool reports_ai = false;
  std::string created_at;
};

// One person on a team's list, borrowed from the store: valid only while the visitor runs.
struct TeamPersonView {
  std::string_view id;
  std::string_view email;
  std::string_view firstname;
  std::string_view lastname;
  std::optional<std::string_view> profile_img;
  std::string_view status;  // "member" or "invited"
  std::string_view state;   // the account's state
};
using TeamPersonVisitor = std::function<void(const TeamPersonView&)>;

// A change to a team: an absent member leaves the field as it is.
struct TeamChanges {
  std::optional<std::string> name;
  std::optional<std::optional<std::string>> url;  // nullopt inside: no address
  std::optional<std::optional<std::string>> logo;
  std::optional<bool> ambient_answers;
  std::optional<bool> brain_mention;
  std::optional<bool> reports_ai;
};

struct TeammateRow {
  std::string id;
  std::string email;
};

class TeamStore {
 public:
  virtual ~TeamStore() = default;

  virtual std::optional<TeamRow> find_team(std::string_view id) = 0;
  virtual void create_team(std::string_view id, std::string_view name, std::string_view author_id,
                           std::string_view created_at) = 0;
  // Throws ConflictError when another team has the address.
  virtual void update_team(std::string_view id, const TeamChanges& changes) = 0;
  // Whether a team other than `except_team` uses the address.
  virtual bool address_taken(std::string_view url, std::string_view except_team) = 0;
  // Memberships and invitations go with the team.
  virtual void delete_team(std::string_view id) = 0;
  // Teams the user wrote lose their author.
  virtual void forget_author(std::string_view user_id) = 0;

  // ---- memberships ----

  // "member", "invited", or nullopt when the user is not on the team's list.
  virtual std::optional<std::string> membership(std::string_view team_id,
                                                std::string_view user_id) = 0;
  // Adds the user with `status`; an existing membership only ever moves up to "member".
  virtual void add_member(std::string_view team_id, std::string_view user_id,
                          std::string_view status, std::string_view now) = 0;
  // Ends the membership, drops the user's invitations into the team and ends their
  // memberships of the team's projects (joined or pending).
  virtual void remove_member(std::string_view team_id, std::string_view user_id) = 0;
  // Everyone on the team's list (members and invited people) as whole users, each with their
  // membership, in the order they were added. The hot read of a team's start-up: keep it one
  // ordered index walk.
  virtual void read_team_users(std::string_view team_id, const UserVisitor& visit) = 0;
  // The ids of the team's members (status "member"), in no particular order.
  virtual std::vector<std::string> member_ids(std::string_view team_id) = 0;
  // Everyone on the team's list (members and invited people), in the order they were added.
  virtual void read_people(std::string_view team_id, const TeamPersonVisitor& visit) = 0;
  // The ids of everyone on the team's list, in no particular order.
  virtual std::vector<std::string> people_ids(std::string_view team_id) = 0;
  virtual bool has_members(std::string_view team_id) = 0;
  // The teams on whose list the user is, in the order they were added to them.
  virtual std::vector<std::string> teams_of(std::string_view user_id) = 0;
  // The teams the user is a member of (invitations not counted), in the order they joined.
  virtual std::vector<std::string> member_teams_of(std::string_view user_id) = 0;
  virtual std::size_t count_member_teams(std::string_view user_id) = 0;
  // The teams the user is invited to (not a member of yet), in the order of the invitations.
  virtual std::vector<std::string> invited_teams(std::string_view user_id) = 0;
  // Every invitation of the user becomes a membership.
  virtual void accept_invitations(std::string_view user_id) = 0;
  // The team the user became a member of first.
  virtual std::optional<std::string> first_member_team(std::string_view user_id) = 0;
  // `id` with its address when that user shares a team with `viewer`, who is a member of it.
  virtual std::optional<TeammateRow> find_teammate(std::string_view id,
                                                   std::string_view viewer) = 0;

  // ---- invitation records ----

  virtual void add_invitation(std::string_view id, std::string_view team_id,
                              std::string_view user_id, std::string_view invited_by,
                              const std::optional<std::string>& message, std::string_view now) = 0;
  virtual std::size_t count_invitations(std::string_view team_id, std::string_view user_id) = 0;

 protected:
  TeamStore() = default;
  TeamStore(const TeamStore&) = default;
  TeamStore& operator=(const TeamStore&) = default;
};

}  // namespace quorvia::store
