/*
 * Keeps callbacks per topic and maps each token back to its topic, so unsubscribe needs only the
 * token. Callbacks live in shared pointers, letting publish hold weak references that expire when
 * a callback is unsubscribed mid-delivery.
 */
#include "bus/event_bus.h"

#include <vector>

namespace quorvia::bus {

EventBus::Token EventBus::subscribe(std::string topic, Callback callback) {
  // Every call gets a fresh token, even the same callback twice on one topic.
  const Token token = next_token_++;
  topics_[topic].emplace(token, std::make_shared<const Callback>(std::move(callback)));
  topic_of_.emplace(token, std::move(topic));
  return token;
}

void EventBus::unsubscribe(Token token) {
  const auto found = topic_of_.find(token);
  if (found == topic_of_.end()) return;
  const auto topic = topics_.find(found->second);
  if (topic != topics_.end()) {
    topic->second.erase(token);
    // Dropping an emptied topic lets publish return early and subscriber_count report 0.
    if (topic->second.empty()) topics_.erase(topic);
  }
  topic_of_.erase(found);
}

void EventBus::publish(std::string_view topic, const boost::json::value& event) {
  const auto found = topics_.find(topic);
  if (found == topics_.end()) return;
  // Collect first: callbacks may change the subscriber map while we deliver.
  std::vector<std::pair<Token, std::weak_ptr<const Callback>>> receivers;
  receivers.reserve(found->second.size());
  for (const auto& [token, callback] : found->second) receivers.emplace_back(token, callback);
  // One memo is shared by every callback of this publish.
  EventMemo memo;
  for (const auto& [token, weak] : receivers) {
    // Unsubscribed by an earlier callback: the map no longer holds it.
    const std::shared_ptr<const Callback> callback = weak.lock();
    if (!callback) continue;
    (*callback)(event, memo);
  }
}

std::size_t EventBus::subscriber_count(std::string_view topic) const {
  const auto found = topics_.find(topic);
  return found == topics_.end() ? 0 : found->second.size();
}

}  // namespace quorvia::bus
