#pragma once

// Teams: the current team and the list, creating, editing and switching teams, members and
// invitations, and the team's live events.

#include "api/operations.h"
#include "api/services.h"

namespace quorvia::schema {

void register_teams(api::OperationRegistry& registry, api::Services& services);

}  // namespace quorvia::schema
