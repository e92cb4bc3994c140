#pragma once

#include <boost/json/value.hpp>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace quorvia::bus {

// Live events inside one service process. A topic is the root field of the subscription
// that carries it (e.g. "subTask"); each subscriber decides for itself what it may see.
// Publish only after the change has committed.
class EventBus {
 public:
  using Callback = std::function<void(const boost::json::value& event)>;
  using Token = std::uint64_t;

  Token subscribe(std::string topic, Callback callback);
  void unsubscribe(Token token);
  // Calls every subscriber of the topic, in subscription order. A subscriber may subscribe or
  // unsubscribe from inside its callback.
  void publish(std::string_view topic, const boost::json::value& event);
  std::size_t subscriber_count(std::string_view topic) const;

 private:
  struct Subscriber {
    std::string topic;
    Callback callback;
  };
  std::map<Token, Subscriber> subscribers_;
  Token next_token_ = 1;
};

}  // namespace quorvia::bus
