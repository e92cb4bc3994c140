#pragma once

#include <any>
#include <boost/json/value.hpp>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>

namespace quorvia::bus {

// What the subscribers of one event share. A resolver keeps here what every subscriber would
// otherwise load again (a team's members, a record as others see it), so a fan-out to many
// sockets reads the database once per event rather than once per socket. It lives for one
// publish only: this process commits nothing while an event is delivered, so nothing in it
// goes staler than the event itself.
class EventMemo {
 public:
  // The value kept under `key`, made by `make()` the first time it is asked for. One key
  // always holds one type; asking for another is a programming error and throws.
  template <typename T, typename Make>
  const T& get(const std::string& key, Make&& make) {
    auto found = entries_.find(key);
    if (found == entries_.end()) found = entries_.emplace(key, std::any(T(make()))).first;
    const T* value = std::any_cast<T>(&found->second);
    if (!value) throw std::logic_error("event memo entry \"" + key + "\" holds another type");
    return *value;
  }

 private:
  std::unordered_map<std::string, std::any> entries_;
};

// Published with {"userId": ...} when someone's memberships shrank (they left or were removed):
// each socket of theirs checks its subscriptions' access rules again and ends those that no
// longer hold, rather than leaving them open and silent. No root field can have this name.
inline constexpr std::string_view kAccessChangedTopic = "#accessChanged";
// Published with {"userId": ...} when every session of someone ended (their password changed):
// each socket of theirs checks its access token again and closes when it no longer holds.
inline constexpr std::string_view kSessionsEndedTopic = "#sessionsEnded";

// Live events inside one service process. A topic is the root field of the subscription
// that carries it (e.g. "subTask"); each subscriber decides for itself what it may see.
// Publish only after the change has committed: mutations go through bus::Announcer, which
// sees to that.
class EventBus {
 public:
  using Callback = std::function<void(const boost::json::value& event, EventMemo& memo)>;
  using Token = std::uint64_t;

  Token subscribe(std::string topic, Callback callback);
  void unsubscribe(Token token);
  // Calls every subscriber of the topic, in subscription order, with one memo shared by all
  // of them. A subscriber may subscribe or unsubscribe from inside its callback.
  void publish(std::string_view topic, const boost::json::value& event);
  std::size_t subscriber_count(std::string_view topic) const;

 private:
  // Shared, so that a callback that unsubscribes itself while it runs stays alive until it
  // returns, without copying the callback for every delivery.
  using Subscribers = std::map<Token, std::shared_ptr<const Callback>>;

  std::map<std::string, Subscribers, std::less<>> topics_;
  std::unordered_map<Token, std::string> topic_of_;
  Token next_token_ = 1;
};

}  // namespace quorvia::bus
