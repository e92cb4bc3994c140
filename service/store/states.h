#pragma once

// Task states: the columns of a project's board, in ascending position.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvia::store {

struct StateRow {
  std::string id;
  std::string project_id;
  std::string value;  // the state's name
  int position = 0;   // column order, ascending; stored as sent, never renumbered here
  int icon = 0;       // 1 to 12: the state's picture and colour
};

class StateStore {
 public:
  virtual ~StateStore() = default;

  // The project's states by ascending position; equal positions in the order they were made.
  virtual std::vector<StateRow> project_states(std::string_view project_id) = 0;
  virtual std::optional<StateRow> find_state(std::string_view id) = 0;
  // Throws ConflictError when the id is taken.
  virtual void create_state(const StateRow& state) = 0;
  // Writes the value, position and icon of the state with the row's id.
  virtual void update_state(const StateRow& state) = 0;
  virtual void delete_state(std::string_view id) = 0;

 protected:
  StateStore() = default;
  StateStore(const StateStore&) = default;
  StateStore& operator=(const StateStore&) = default;
};

}  // namespace quorvia::store
