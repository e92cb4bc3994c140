#pragma once

// Users and teams as the schema shapes them: what a viewer may see of a user (private fields
// only for the user themself), a team with its people, settings, and the variants for live
// events that build a record once for all of an event's subscribers.

#include <boost/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "bus/event_bus.h"
#include "store/store.h"

namespace quorvia::schema {

namespace json = boost::json;

// Keys of resolver-only markers in built records: never selectable, so never sent. They name
// parts that are built only when a query selects them ("User.team", "Team.author").
inline constexpr std::string_view kLazyTeamKey = "__currentTeamOfSelf";
inline constexpr std::string_view kLazyAuthorKey = "__authorOf";
// "Project.users" of a project embedded in another record (a task's project): built only when
// a query selects it, from the project id the marker holds.
inline constexpr std::string_view kLazyMembersKey = "__membersOf";

template <class Text>
json::value nullable_text(const std::optional<Text>& text) {
  if (!text) return nullptr;
  return json::value(std::string_view(*text));
}

class Records {
 public:
  explicit Records(store::Store& store) : store_(store) {}

  // A user as `viewer` may see it; null when there is no such user. `with_team`: the user's
  // current team may be selected (built only then).
  json::value user_json(const std::string& user_id, const std::string& viewer,
                        bool with_team = false, const json::storage_ptr& storage = {}) const;
  // user_json for a live event (`memo` set): the record as the others see it is built once
  // for all of the event's subscribers; the user themself still gets their private fields.
  json::value user_json_for_event(const std::string& user_id, const std::string& viewer,
                                  bus::EventMemo* memo) const;
  // What anyone may see of a user: id, address, names, picture and whether the account is
  // active.
  static json::object public_user(const store::UserView& row,
                                  const json::storage_ptr& storage = {});
  // A user as `viewer` may see it: everything for the user themself; for others no pay, and
  // only the public part of someone who was invited to the team but has not joined.
  json::object user_from_row(const store::UserView& row, const std::string& viewer,
                             bool with_team = false, const json::storage_ptr& storage = {}) const;

  json::array settings_json(const std::string& user_id) const;
  static json::object setting_json(const store::SettingRow& setting);

  // The team with its members and invited people, in the order they were added; null when
  // there is no such team.
  json::value team_json(const std::string& team_id, const std::string& viewer,
                        const json::storage_ptr& storage = {}) const;
  // team_json for a live event (`memo` set): the team and its people are loaded once for all
  // of the event's subscribers; each gets its own copy naming them as the author's viewer.
  json::value team_json_for_event(const std::string& team_id, const std::string& viewer,
                                  bus::EventMemo* memo) const;

 private:
  store::Store& store_;
};

}  // namespace quorvia::schema
