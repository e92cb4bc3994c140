#pragma once

// Tasks: the cards of a project's board.
//
// Who may do what: a task is read and changed by the joined members of its project who still
// belong to the project's team (a personal project's tasks by its owner alone). Any other id
// answers "Wrong Task", as for a task that does not exist. Assignees must be joined members of
// the task's project. `subTask` is refused for a team the socket's user is not a member of; each
// event reaches the members of the task's project, and after a move to another space also the
// members of the old one, who get the task's id and new project only, so their boards drop it.

#include <boost/json/array.hpp>
#include <string>

#include "api/operations.h"
#include "api/services.h"
#include "store/states.h"

namespace quorvia::schema {

// Declares getTasks, getTask, setTask, ediTask and subTask.
void register_tasks(api::OperationRegistry& registry, api::Services& services);

// The task's assignees as users, for a viewer who may read the task; throws "Wrong Task"
// otherwise.
boost::json::array task_assignees(api::Services& services, const std::string& task_id,
                                  const std::string& viewer);

// Before a state is deleted: moves its tasks into `to` (another state of the same project) and
// announces them, inside the caller's transaction.
void move_tasks_between_states(api::Services& services, const store::StateRow& from,
                               const store::StateRow& to);

}  // namespace quorvia::schema
