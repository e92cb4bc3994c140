#pragma once

// Projects ("spaces") of a team and their member lists ("joined" or "pending").

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvia::store {

struct ProjectRow {
  std::string id;
  std::string team_id;
  std::string name;
  std::string author_id;  // empty: the author's account is gone
  bool personal = false;
};

// A project as one member sees it: the position and the last view are theirs.
struct ProjectViewRow {
  std::string id;
  std::string name;
  std::string description;
  bool personal = false;
  std::string logo;
  std::string color;
  std::string letter;
  std::optional<std::string> last_message;
  std::string created_at;
  std::optional<double> position;        // nullopt: not placed, or the viewer is not on the list
  std::optional<std::string> viewed_at;  // nullopt: the viewer is not on the list
};

struct ProjectMemberRow {
  std::string id;
  std::string firstname;
  std::string lastname;
  std::optional<std::string> profile_img;
  std::string email;
  std::string account_state;
  std::string status;  // "joined" or "pending"
};

struct NewProject {
  std::string id;
  std::string team_id;
  std::string name;
  std::string description;
  std::string logo;
  std::string color;
  std::string letter;
  bool personal = false;
  std::string author_id;
  std::string created_at;
};

class ProjectStore {
 public:
  virtual ~ProjectStore() = default;

  virtual std::optional<ProjectRow> find_project(std::string_view id) = 0;
  virtual std::optional<ProjectViewRow> read_project(std::string_view id,
                                                     std::string_view viewer) = 0;
  // A project that is not personal, for an invitation page: only its id and name are filled.
  virtual std::optional<ProjectRow> find_shared_project(std::string_view id) = 0;
  // The user's personal project in the team.
  virtual std::optional<std::string> personal_project(std::string_view team_id,
                                                      std::string_view user_id) = 0;
  // Throws ConflictError for a second personal project of a user in a team.
  virtual void create_project(const NewProject& project) = 0;
  virtual void rename(std::string_view id, std::string_view name, std::string_view letter) = 0;
  virtual void set_description(std::string_view id, std::string_view description) = 0;
  virtual void set_logo(std::string_view id, std::string_view logo) = 0;
  virtual void touch(std::string_view id, std::string_view now) = 0;
  // The member list goes with the project.
  virtual void delete_project(std::string_view id) = 0;
  // The user's joined projects in the team in navigation order: placed ones by position, then
  // unplaced ones with the personal project first and the newest next.
  virtual std::vector<std::string> navigation(std::string_view user_id,
                                              std::string_view team_id) = 0;

  // ---- member lists ----

  // "joined", "pending", or nullopt when the user is not on the list.
  virtual std::optional<std::string> member_status(std::string_view project_id,
                                                   std::string_view user_id) = 0;
  // Adds the user as joined, or turns their pending place into a joined one.
  virtual void add_joined(std::string_view project_id, std::string_view user_id,
                          std::string_view now) = 0;
  virtual void add_pending(std::string_view project_id, std::string_view user_id,
                           std::string_view invited_by, std::string_view now) = 0;
  virtual void remove_member(std::string_view project_id, std::string_view user_id) = 0;
  // The projects the user was invited to and has not joined, in the order of the invitations.
  virtual std::vector<std::string> pending_projects(std::string_view user_id) = 0;
  // The joined members' ids in the order they were added.
  virtual std::vector<std::string> joined_members(std::string_view project_id) = 0;
  // Everyone on the list, in the order they were added.
  virtual std::vector<ProjectMemberRow> members(std::string_view project_id) = 0;
  virtual void set_position(std::string_view project_id, std::string_view user_id,
                            double position) = 0;

 protected:
  ProjectStore() = default;
  ProjectStore(const ProjectStore&) = default;
  ProjectStore& operator=(const ProjectStore&) = default;
};

}  // namespace quorvia::store
