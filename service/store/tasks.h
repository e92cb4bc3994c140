#pragma once

// Tasks: the cards of a project's board, with their assignees.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvia::store {

// A task's estimate; every part 0 means none.
struct TaskLength {
  std::int64_t minutes = 0;
  std::int64_t hours = 0;
  std::int64_t days = 0;
  std::int64_t weeks = 0;
};

struct TaskRow {
  std::string id;
  std::string project_id;
  std::optional<std::string> state_id;  // nullopt: in no column (a subtask made without one)
  std::int64_t id_code = 0;             // the task's number within its project
  std::string name;
  std::string color;  // "" or "#" and six hexadecimal digits
  std::string logo;   // "" or an image address
  std::string cover;  // "" or an image address
  std::optional<std::string> description;
  std::optional<std::string> yjs_state;  // Base64, as the client sent it
  std::optional<std::string> route;
  // Orders in the three board groupings and within a parent; stored as sent, nullopt: not placed.
  std::optional<double> position_section;
  std::optional<double> position_duedate;
  std::optional<double> position_asignee;
  std::optional<double> user_position;
  std::optional<std::int64_t> priority;
  std::optional<std::string> deadline;      // ISO 8601, UTC
  std::optional<std::string> completed_at;  // set while in a state named "completed"
  TaskLength length;
  std::optional<std::string> parent_task_id;
  std::optional<std::string> recurrent_frequency;
  std::optional<std::int64_t> recurrent_amount;
  std::optional<std::string> author_id;  // nullopt: the author's account is gone
  std::string last_message;
  std::string created_at;
  std::string updated_at;
};

struct TaskAssignee {
  std::string task_id;
  std::string user_id;
};

class TaskStore {
 public:
  virtual ~TaskStore() = default;

  // The project's tasks, subtasks included, in the order they were made.
  virtual std::vector<TaskRow> project_tasks(std::string_view project_id) = 0;
  // The tasks of every project of the team the user has joined, in the order they were made.
  virtual std::vector<TaskRow> member_tasks(std::string_view user_id, std::string_view team_id) = 0;
  virtual std::optional<TaskRow> find_task(std::string_view id) = 0;
  // The ids of the tasks in a column.
  virtual std::vector<std::string> tasks_in_state(std::string_view state_id) = 0;

  // The project's next task number. Call it in the transaction that inserts the task: the
  // count and the insert commit together, and concurrent inserts wait for each other.
  virtual std::int64_t next_code(std::string_view project_id) = 0;
  // Throws ConflictError when the id is taken.
  virtual void create_task(const TaskRow& task) = 0;
  // Writes every field of the task with the row's id but its author and creation time.
  virtual void update_task(const TaskRow& task) = 0;

  // Assignees in the order they were given: of one task, of a project's tasks, of the tasks
  // member_tasks() lists.
  virtual std::vector<std::string> assignees(std::string_view task_id) = 0;
  virtual std::vector<TaskAssignee> project_assignees(std::string_view project_id) = 0;
  virtual std::vector<TaskAssignee> member_assignees(std::string_view user_id,
                                                     std::string_view team_id) = 0;
  // Replaces the task's assignees with `user_ids`, in that order.
  virtual void set_assignees(std::string_view task_id,
                             const std::vector<std::string>& user_ids) = 0;

 protected:
  TaskStore() = default;
  TaskStore(const TaskStore&) = default;
  TaskStore& operator=(const TaskStore&) = default;
};

}  // namespace quorvia::store
