#include "bus/event_bus.h"

#include <vector>

namespace quorvia::bus {

EventBus::Token EventBus::subscribe(std::string topic, Callback callback) {
  const Token token = next_token_++;
  subscribers_.emplace(token, Subscriber{std::move(topic), std::move(callback)});
  return token;
}

void EventBus::unsubscribe(Token token) { subscribers_.erase(token); }

void EventBus::publish(std::string_view topic, const boost::json::value& event) {
  // Collect first: callbacks may change the subscriber map while we deliver.
  std::vector<Token> receivers;
  for (const auto& [token, subscriber] : subscribers_) {
    if (subscriber.topic == topic) receivers.push_back(token);
  }
  for (const Token token : receivers) {
    const auto it = subscribers_.find(token);
    if (it == subscribers_.end()) continue;  // unsubscribed by an earlier callback
    const Callback callback = it->second.callback;
    callback(event);
  }
}

std::size_t EventBus::subscriber_count(std::string_view topic) const {
  std::size_t count = 0;
  for (const auto& [token, subscriber] : subscribers_) count += subscriber.topic == topic;
  return count;
}

}  // namespace quorvia::bus
