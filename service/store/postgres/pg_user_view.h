#pragma once

// The user columns that the users and teams parts read alike.

#include <string_view>

#include "store/postgres/pg_connection.h"
#include "store/users.h"

namespace quorvia::store {

// The columns pg_user_view reads, in order, of the users table named `u`.
inline constexpr std::string_view kPgUserColumns =
    "u.id, u.email, u.firstname, u.lastname, u.profile_img, u.state, u.language, u.theme, "
    "u.role, u.description, u.currency, u.rate, u.logged, u.login, u.device_id, "
    "u.current_team_id, u.created_at, u.updated_at";

// A row of kPgUserColumns, borrowed from the result while it lives.
UserView pg_user_view(const PgResult& rows, int row);

}  // namespace quorvia::store
