#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvia::host {

// A page's registration for a named event: the page's callback id, called on delivery.
struct EventListener {
  std::uint64_t id = 0;
  std::string window_label;
  std::string event;
  std::uint64_t callback = 0;
};

// Who listens to which event in which window. Plain bookkeeping; the shell delivers.
class EventHub {
 public:
  // Returns the new listener's id.
  std::uint64_t listen(std::string window_label, std::string event, std::uint64_t callback);

  // Removes the listener if it belongs to that window; a page cannot drop another's listeners.
  bool unlisten(std::string_view window_label, std::uint64_t id);

  // Listeners of the event, all windows or only the target's.
  std::vector<EventListener> listeners(std::string_view event,
                                       std::optional<std::string_view> target = {}) const;

  // Forgets a closed window's listeners.
  void remove_window(std::string_view window_label);

  // Names are short words such as "window-created" or "meeting:ended"; anything else is refused
  // so names never need escaping on delivery.
  static bool valid_event_name(std::string_view name);

 private:
  std::uint64_t next_id_ = 1;
  std::vector<EventListener> listeners_;
};

}  // namespace quorvia::host
