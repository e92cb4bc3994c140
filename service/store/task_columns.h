#pragma once

// The task columns both stores read, in the order their row readers expect, for "t" the tasks
// table: SQLite and PostgreSQL take the same list.

#include <string_view>

namespace quorvia::store {

inline constexpr std::string_view kTaskColumns =
    "t.id, t.project_id, t.state_id, t.id_code, t.name, t.color, t.logo, t.cover, "
    "t.description, t.yjs_state, t.route, t.position_section, t.position_duedate, "
    "t.position_asignee, t.user_position, t.priority, t.deadline, t.completed_at, "
    "t.length_minutes, t.length_hours, t.length_days, t.length_weeks, t.parent_task_id, "
    "t.recurrent_frequency, t.recurrent_amount, t.author_id, t.last_message, t.created_at, "
    "t.updated_at";

}  // namespace quorvia::store
