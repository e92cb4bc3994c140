#pragma once

// Task states: the columns of a project's board. Every project starts with "Backlog",
// "In Progress" and "Completed"; its joined members add, rename, recolour, reorder and delete
// them, and the last one stays. States have no live event: boards load them with the project.

#include <string>

#include "api/operations.h"
#include "api/services.h"

namespace quorvia::schema {

// Declares getStatesProject, createState, updateState, updateStates and deleteState.
void register_states(api::OperationRegistry& registry, api::Services& services);

// Gives a new project its three first states; call inside the transaction that creates it.
void create_default_states(api::Services& services, const std::string& project_id);

}  // namespace quorvia::schema
