#pragma once

// Statements shared by the store's parts, and the hot ones a test checks for their plan.

#include <string>
#include <string_view>

#include "store/sqlite/sqlite_database.h"
#include "store/users.h"

namespace quorvia::store {

// The columns user_view reads, in order.
inline constexpr std::string_view kUserColumns =
    "id, email, firstname, lastname, profile_img, state, language, theme, role, description, "
    "currency, rate, logged, login, device_id, current_team_id, created_at, updated_at";

// Everyone on a team's list (?1) as whole users followed by their membership's status, in the
// order they were added. Ordering by the membership's own user_id, equal to users.id through
// the join, lets the memberships_by_team_joined index give the order without a sort, and the
// index carries the status too.
inline const std::string kTeamUsersInJoinOrder =
    "SELECT " + std::string(kUserColumns) +
    ", m.status FROM users JOIN (SELECT user_id, created_at AS joined_at, status FROM "
    "memberships WHERE team_id = ?1) m ON m.user_id = users.id ORDER BY m.joined_at, m.user_id";

// A team's (?1) members and invited people, in the order they were added.
inline constexpr std::string_view kTeamPeopleInJoinOrder =
    "SELECT u.id, u.email, u.firstname, u.lastname, u.profile_img, m.status, u.state "
    "FROM memberships m JOIN users u ON u.id = m.user_id WHERE m.team_id = ?1 "
    "ORDER BY m.created_at, m.user_id";

// A row of kUserColumns, borrowed from the statement until its next step.
UserView user_view(const Statement& row);

}  // namespace quorvia::store
