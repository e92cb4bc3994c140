/*
 * Keeps every window's listener registrations in one vector, with ids taken from a counter that
 * starts at 1 and only grows, so no id is handed out twice while the hub lives. Lookups scan the
 * vector in order and return copies. Removal by id also checks the window label.
 */
#include "core/events.h"

#include <algorithm>

namespace quorvia::host {

std::uint64_t EventHub::listen(std::string window_label, std::string event,
                               std::uint64_t callback) {
  const std::uint64_t id = next_id_++;
  listeners_.push_back({id, std::move(window_label), std::move(event), callback});
  return id;
}

bool EventHub::unlisten(std::string_view window_label, std::uint64_t id) {
  // std::erase_if returns how many were removed, so zero means the id is unknown or belongs to
  // another window.
  return std::erase_if(listeners_, [&](const EventListener& listener) {
           return listener.id == id && listener.window_label == window_label;
         }) > 0;
}

std::vector<EventListener> EventHub::listeners(std::string_view event,
                                               std::optional<std::string_view> target) const {
  std::vector<EventListener> found;
  for (const EventListener& listener : listeners_) {
    if (listener.event != event) continue;
    if (target && listener.window_label != *target) continue;
    found.push_back(listener);
  }
  return found;
}

void EventHub::remove_window(std::string_view window_label) {
  std::erase_if(listeners_, [&](const EventListener& listener) {
    return listener.window_label == window_label;
  });
}

bool EventHub::valid_event_name(std::string_view name) {
  // Example: "meeting:ended" passes, while a name with a space or a quote, or one longer than 128
  // characters, fails.
  if (name.empty() || name.size() > 128) return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_' || c == ':' || c == '/' || c == '.';
  });
}

}  // namespace quorvia::host
