#pragma once

// Projects ("spaces"): the project list, the project form with its members and
// invitations by address, joining through an invitation, each member's own order of
// the list, and the live project events.
//
// Who may do what:
// - A project is visible to its joined members only; a pending member (invited by address) sees
//   it once they join. `getProjectBasic` answers anyone holding an invitation link, with the
//   id and name of a shared project and nothing else.
// - Joined members edit the project, its members and its invitations, and reorder their own
//   list. `delProject` is the interface's "Leave Space": the caller leaves; the project is
//   deleted when its last member has left. A personal project cannot be left, shared or joined.
// - `joinProject` lets a member of the project's team, a person invited into that team, or a
//   pending member join. Sign-up with an invitation link's `project` and `invited` also lets the
//   new account join when `invited` is a member of the project.

#include <boost/json/array.hpp>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "api/operations.h"
#include "bus/event_bus.h"
#include "api/services.h"

namespace quorvia::schema {

// Declares getProjects, getProjectBasic, setProject, ediProject, delProject, joinProject,
// updateSpacePosition and subProject.
void register_projects(api::OperationRegistry& registry, api::Services& services);

// ---- Steps the account flows take inside their own transaction (schema/accounts.cpp) ----

// The user's personal project in the team ("Personal", the first space of a new account),
// made unless it exists. Returns its id.
std::string ensure_personal_project(api::Services& services, const std::string& team_id,
                                    const std::string& user_id);

// The project `project_id` when `user_id` is a joined member of it who still belongs to its
// team; throws "Space not found" otherwise, as for a project that does not exist.
store::ProjectRow require_project_member(api::Services& services, const std::string& project_id,
                                         const std::string& user_id);

// The project as every member sees it, for records that embed it (a task's project): the
// reader's own order and last view are left out, so the record is the same for everyone.
// `memo`, when given, keeps the member list for the other records of the same request or event.
// Null when the project does not exist.
boost::json::value project_summary(store::Store& store, const std::string& project_id,
                                   bus::EventMemo* memo = nullptr);

// A join, to announce inside the caller's transaction.
struct ProjectJoin {
  std::string project_id;
  std::string team_id;
  std::string user_id;
  bool joined_now = false;    // false: the user was a joined member already
  bool team_changed = false;  // the join made the user a member of the project's team
};

// Makes `user_id` a joined member of `project_id` and a member of its team, and makes that team
// the user's current team, so the next page shows the project. Allowed for a member of the
// project's team, a person invited into it, a pending member of the project, or, when
// `link_inviter` is given (the inviting user named by an invitation link), when that user is a
// joined member of the project. Joining again changes nothing. Returns nullopt when there is no
// such project or the user may not join it.
std::optional<ProjectJoin> join_project(api::Services& services, const std::string& user_id,
                                        const std::string& project_id,
                                        const std::string& link_inviter = {});

// A sign-up from an invitation link of `link_inviter` to `project_id`: when the link is valid
// (the inviter is a joined member of a shared project), the new account becomes a pending
// member, and joins once its address is confirmed (`join_confirmed_projects`). Until then it
// shows in no team: an unproven address must not appear as a member. Returns whether the link
// was valid.
bool hold_link_join(api::Services& services, const std::string& user_id,
                    const std::string& project_id, const std::string& link_inviter);

// On confirming an address: joins the projects held by `hold_link_join`, each with its team;
// the last one joined becomes the current team. Returns the joins to publish after the commit.
std::vector<ProjectJoin> join_confirmed_projects(api::Services& services,
                                                 const std::string& user_id);

// Joins every project the user was invited to by address: proving the address accepts them,
// as it accepts the invitations into teams. Returns the joins to announce.
std::vector<ProjectJoin> join_pending_projects(api::Services& services, const std::string& user_id);

// Announces a join's live events: the project to its members, and the team when it changed.
// Call inside the transaction that made the join.
void publish_join(api::Services& services, const ProjectJoin& join);

// The member list of `project_id` (`getUsers` with `project`: id, names, profileImg, email and
// isAuth) when `viewer` is one of its members; throws "Space not found" otherwise.
boost::json::array project_members(api::Services& services, const std::string& project_id,
                                   const std::string& viewer);

}  // namespace quorvia::schema
