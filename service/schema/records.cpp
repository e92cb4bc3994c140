/*
 * Builds the JSON records of users and teams from store rows, shaped by who views them. user_json
 * and team_json read one row each; user_json hands it to user_from_row, which starts from
 * public_user, adds the team-visible fields and then the viewer's own private fields. Parts built
 * only on demand, a user's current team and a team's author, are left as marker keys for later
 * resolvers. The _for_event variants cache the built record in the event memo under a "user:" or
 * "team:" key, so each subscriber reuses one build.
 */
#include "schema/records.h"

namespace quorvia::schema {

json::value Records::user_json(const std::string& user_id, const std::string& viewer,
                               bool with_team, const json::storage_ptr& storage) const {
  // Stays null when read_user never calls back, which is how an unknown user comes out as JSON
  // null.
  json::value user = nullptr;
  store_.users().read_user(user_id, [&](const store::UserView& row) {
    user = user_from_row(row, viewer, with_team, storage);
  });
  return user;
}

json::value Records::user_json_for_event(const std::string& user_id, const std::string& viewer,
                                         bus::EventMemo* memo) const {
  // With no memo there is nothing to share. The user themself is always built fresh, because their
  // record carries private fields that the shared copy, keyed by user id alone, must not hold.
  if (!memo || user_id == viewer) return user_json(user_id, viewer);
  // with_team is left false here, so no lazy team marker enters the shared record.
  return memo->get<json::value>("user:" + user_id, [&] { return user_json(user_id, viewer); });
}

json::object Records::public_user(const store::UserView& row, const json::storage_ptr& storage) {
  return json::object({{"__typename", "User"},
                       {"id", row.id},
                       {"email", row.email},
                       {"firstname", row.firstname},
                       {"lastname", row.lastname},
                       {"profileImg", nullable_text(row.profile_img)},
                       {"isAuth", row.state == "active"}},
                      storage);
}

json::object Records::user_from_row(const store::UserView& row, const std::string& viewer,
                                    bool with_team, const json::storage_ptr& storage) const {
  json::object user = public_user(row, storage);
  // self decides both the invited cut-off below and whether the private block is added.
  const bool self = row.id == viewer;
  // Someone who was invited but has not joined shows the team no more than anyone may look up
  // by address.
  if (!self && row.membership == "invited") return user;
  user["language"] = nullable_text(row.language);
  user["theme"] = nullable_text(row.theme);
  user["role"] = nullable_text(row.role);
  user["description"] = nullable_text(row.description);
  user["createdAt"] = row.created_at;
  user["updatedAt"] = row.updated_at;
  if (self) {
    // Pay is the user's own business: no team view shows it.
    user["currency"] = nullable_text(row.currency);
    // A missing rate becomes JSON null rather than an absent key.
    user["rate"] = row.rate ? json::value(*row.rate) : json::value(nullptr);
    user["logged"] = row.logged;
    user["login"] = row.login;
    user["deviceId"] = nullable_text(row.device_id);
    user["settings"] = settings_json(std::string(row.id));
    // The current team (all its people) is built only when a query selects it; see the
    // "User.team" resolver.
    if (with_team) user[kLazyTeamKey] = true;
  }
  return user;
}

json::array Records::settings_json(const std::string& user_id) const {
  json::array settings;
  for (const auto& setting : store_.users().settings(user_id)) {
    settings.push_back(setting_json(setting));
  }
  return settings;
}

json::object Records::setting_json(const store::SettingRow& setting) {
  return {{"__typename", "Setting"},
          {"id", setting.id},
          {"name", setting.name},
          {"active", setting.active},
          {"createdAt", setting.created_at},
          {"updatedAt", setting.updated_at}};
}

json::value Records::team_json(const std::string& team_id, const std::string& viewer,
                               const json::storage_ptr& storage) const {
  const auto row = store_.teams().find_team(team_id);
  // An unknown team id yields JSON null, not an error.
  if (!row) return nullptr;
  json::object team({{"__typename", "Team"},
                     {"id", row->id},
                     {"name", row->name},
                     {"logo", nullable_text(row->logo)},
                     {"url", nullable_text(row->url)},
                     {"ambientAnswers", row->ambient_answers},
                     {"brainMention", row->brain_mention},
                     {"reportsAi", row->reports_ai},
                     {"storage", 0.0},
                     {"createdAt", row->created_at}},
                    storage);
  json::array users(storage);
  json::array invited(storage);
  store_.teams().read_people(team_id, [&](const store::TeamPersonView& people) {
    json::object person({{"__typename", "User"},
                         {"id", people.id},
                         {"email", people.email},
                         {"firstname", people.firstname},
                         {"lastname", people.lastname},
                         {"profileImg", nullable_text(people.profile_img)},
                         {"isAuth", people.state == "active"}},
                        storage);
    // Each person goes into invited; those with status "member" also go into users.
    if (people.status == "member") users.push_back(person);
    // The copy for users is pushed first, so person can then be moved.
    invited.push_back(std::move(person));
  });
  team["users"] = std::move(users);
  team["invited"] = std::move(invited);
  // The author is built only when selected; see the "Team.author" resolver.
  if (!row->author_id) {
    team["author"] = nullptr;
  } else {
    // The marker carries what the author resolver needs: the author id and the viewer to build
    // for.
    team[kLazyAuthorKey] = json::object{{"id", *row->author_id}, {"viewer", viewer}};
  }
  return team;
}

json::value Records::team_json_for_event(const std::string& team_id, const std::string& viewer,
                                         bus::EventMemo* memo) const {
  if (!memo) return team_json(team_id, viewer);
  json::value team =
      memo->get<json::value>("team:" + team_id, [&] { return team_json(team_id, viewer); });
  // The memo may hold null for an unknown team, so the object check guards the lookup.
  if (json::object* fields = team.if_object()) {
    if (json::value* lazy = fields->if_contains(kLazyAuthorKey)) {
      // The cached team holds the viewer it was first built for. The marker's viewer is rewritten
      // so that the author resolver builds for this subscriber.
      lazy->as_object()["viewer"] = viewer;
    }
  }
  return team;
}

}  // namespace quorvia::schema
