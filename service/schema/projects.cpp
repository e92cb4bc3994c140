// Projects ("spaces"): resolvers, invitations into a project, joining, and the live events.
// The access rules are summed up in projects.h.
#include "schema/projects.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <vector>

#include "auth/crypto.h"
#include "graphql/error.h"
#include "schema/accounts_internal.h"

namespace quorvia::schema::internal {

namespace {

// Person-facing messages; the client shows them in a toast.
constexpr std::string_view kNoSuchSpace = "Space not found";
constexpr std::string_view kNeedName = "Enter a valid name";
constexpr std::string_view kNameTooLong = "The name is too long";
constexpr std::string_view kDescriptionTooLong = "The description is too long";
constexpr std::string_view kBadLogo = "The logo must be a PNG or JPEG image";
constexpr std::string_view kBadColour = "The colour must be # and six hexadecimal digits";
constexpr std::string_view kNoTeam = "Choose a team first";
constexpr std::string_view kOnlyTeamMembers = "Only members of this team can be added to a space";
constexpr std::string_view kNeedMember = "A space needs at least one member";
constexpr std::string_view kTooManyInvitations = "Invite at most 50 people at once";
constexpr std::string_view kPersonalNotShared = "Your personal space cannot be shared";
constexpr std::string_view kPersonalNotLeft = "Your personal space cannot be left";
constexpr std::string_view kBadPosition = "The position must be a number";

constexpr std::string_view kPersonalName = "Personal";
constexpr std::size_t kMaxNameBytes = 200;
constexpr std::size_t kMaxDescriptionBytes = 20000;
// A 150 by 150 PNG as a data URL (the project form's logo control) is far below this.
constexpr std::size_t kMaxLogoBytes = std::size_t{1} << 20;
constexpr std::size_t kMaxNewUsers = 50;

// The palette of new projects.
constexpr std::array<std::string_view, 7> kPalette = {"#FB8C72", "#34D7F8", "#D867C7", "#FBD067",
                                                      "#47A1ED", "#4ED297", "#D5E1E4"};

std::string random_colour() {
  const std::string byte = auth::random_hex(1);
  return std::string(kPalette[std::stoul(byte, nullptr, 16) % kPalette.size()]);
}

std::string trimmed(std::string_view text) {
  const auto space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  while (!text.empty() && space(text.front())) text.remove_prefix(1);
  while (!text.empty() && space(text.back())) text.remove_suffix(1);
  return std::string(text);
}

// The avatar text of a name: its first character (a whole UTF-8 sequence), upper case.
std::string letter_of(std::string_view name) {
  if (name.empty()) return {};
  const auto lead = static_cast<unsigned char>(name.front());
  std::size_t length = 1;
  if (lead >= 0xF0) {
    length = 4;
  } else if (lead >= 0xE0) {
    length = 3;
  } else if (lead >= 0xC0) {
    length = 2;
  }
  std::string letter(name.substr(0, std::min(length, name.size())));
  if (length == 1) letter[0] = static_cast<char>(std::toupper(lead));
  return letter;
}

std::string checked_name(const json::value* value) {
  if (!value || !value->is_string()) throw GraphQLError(std::string(kNeedName));
  std::string name = trimmed(value->as_string());
  if (name.empty()) throw GraphQLError(std::string(kNeedName));
  if (name.size() > kMaxNameBytes) throw GraphQLError(std::string(kNameTooLong));
  return name;
}

// Absent or null: empty.
std::string checked_description(const json::value* value) {
  if (!value || !value->is_string()) return {};
  std::string text(value->as_string());
  if (text.size() > kMaxDescriptionBytes) throw GraphQLError(std::string(kDescriptionTooLong));
  return text;
}

// An image address or a data URL of an image; absent, null or "" is no logo.
std::string checked_logo(const json::value* value) {
  if (!value || !value->is_string()) return {};
  std::string logo(value->as_string());
  if (logo.empty()) return logo;
  const bool image = logo.starts_with("data:image/") || logo.starts_with("https://") ||
                     logo.starts_with("http://");
  if (!image || logo.size() > kMaxLogoBytes) throw GraphQLError(std::string(kBadLogo));
  return logo;
}

std::string checked_colour(const json::value* value) {
  if (!value || !value->is_string() || value->as_string().empty()) return random_colour();
  const std::string_view colour = value->as_string();
  const bool valid = colour.size() == 7 && colour[0] == '#' &&
                     std::all_of(colour.begin() + 1, colour.end(), [](char c) {
                       return std::isxdigit(static_cast<unsigned char>(c)) != 0;
                     });
  if (!valid) throw GraphQLError(std::string(kBadColour));
  return std::string(colour);
}

// The ids of a list argument, each once, in the order given; nulls are skipped.
std::vector<std::string> id_list(const json::value* value) {
  std::vector<std::string> ids;
  if (!value || !value->is_array()) return ids;
  for (const auto& item : value->as_array()) {
    if (!item.is_string()) continue;
    std::string id(item.as_string());
    if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(std::move(id));
  }
  return ids;
}

// The cleaned addresses of `newusers`, each once; an invalid one fails the whole operation.
std::vector<std::string> new_addresses(const json::value* value) {
  std::vector<std::string> emails;
  if (!value || !value->is_array()) return emails;
  for (const auto& item : value->as_array()) {
    if (!item.is_object()) continue;
    const auto email = clean_email(text_arg(item.as_object(), "email").value_or(""));
    if (email.empty()) throw GraphQLError("Email is required");
    if (!looks_like_email(email)) throw GraphQLError("Email invalid");
    if (std::find(emails.begin(), emails.end(), email) == emails.end()) emails.push_back(email);
  }
  if (emails.size() > kMaxNewUsers) throw GraphQLError(std::string(kTooManyInvitations));
  return emails;
}

struct ProjectRow {
  std::string id;
  std::string team_id;
  std::string name;
  std::string author_id;
  bool personal = false;
};

std::optional<ProjectRow> find_project(store::SqliteDatabase& db, const std::string& id) {
  auto row =
      db.prepare("SELECT id, team_id, name, author_id, is_personal FROM projects WHERE id = ?");
  row.bind(1, id);
  if (!row.step()) return std::nullopt;
  return ProjectRow{row.column_text(0), row.column_text(1), row.column_text(2),
                    row.column_is_null(3) ? std::string() : row.column_text(3),
                    row.column_int(4) != 0};
}

// "joined", "pending", or nullopt when the user is not on the project's member list.
std::optional<std::string> member_status(store::SqliteDatabase& db, const std::string& project_id,
                                         const std::string& user_id) {
  auto row = db.prepare("SELECT status FROM project_members WHERE project_id = ? AND user_id = ?");
  row.bind(1, project_id).bind(2, user_id);
  if (!row.step()) return std::nullopt;
  return row.column_text(0);
}

// A joined member who still belongs to the project's team.
bool is_member(AccountsResolvers& r, const ProjectRow& project, const std::string& user_id) {
  return member_status(r.db_, project.id, user_id) == "joined" &&
         r.membership(project.team_id, user_id) == "member";
}

// The project `id` when the user is one of its members; otherwise the same answer as for a
// project that does not exist, so that ids of others' projects reveal nothing.
ProjectRow require_member(AccountsResolvers& r, const json::object& args, std::string_view name,
                          const std::string& user_id) {
  const auto id = text_arg(args, name);
  const auto project = id ? find_project(r.db_, *id) : std::nullopt;
  if (!project || !is_member(r, *project, user_id)) throw GraphQLError(std::string(kNoSuchSpace));
  return *project;
}

std::vector<std::string> joined_members(store::SqliteDatabase& db, const std::string& project_id) {
  auto rows = db.prepare(
      "SELECT user_id FROM project_members WHERE project_id = ? AND status = 'joined' "
      "ORDER BY created_at, user_id");
  rows.bind(1, project_id);
  std::vector<std::string> ids;
  while (rows.step()) ids.push_back(rows.column_text(0));
  return ids;
}

json::array members_json(store::SqliteDatabase& db, const std::string& project_id) {
  auto rows = db.prepare(
      "SELECT u.id, u.firstname, u.lastname, u.profile_img, u.email, u.state, m.status "
      "FROM project_members m JOIN users u ON u.id = m.user_id WHERE m.project_id = ? "
      "ORDER BY m.created_at, u.id");
  rows.bind(1, project_id);
  json::array users;
  while (rows.step()) {
    // isAuth: has an account and accepted; false for a pending invitation.
    users.push_back(json::object{
        {"__typename", "User"},
        {"id", rows.column_text(0)},
        {"firstname", rows.column_text(1)},
        {"lastname", rows.column_text(2)},
        {"profileImg", nullable_text(rows, 3)},
        {"email", rows.column_text(4)},
        {"isAuth", rows.column_text(6) == "joined" && rows.column_text(5) != "invited"}});
  }
  return users;
}

// The project as `viewer` sees it: position and last view are the viewer's own. No access
// check here; callers decide who may read it. Null when the project does not exist.
// `members`, when given, is the project's members_json already loaded.
json::value project_json(store::SqliteDatabase& db, const std::string& project_id,
                         const std::string& viewer, const json::array* members = nullptr) {
  auto row = db.prepare(
      "SELECT p.id, p.name, p.description, p.is_personal, p.logo, p.color, p.letter, "
      "p.last_message, p.created_at, m.position, m.viewed_at FROM projects p "
      "LEFT JOIN project_members m ON m.project_id = p.id AND m.user_id = ?2 WHERE p.id = ?1");
  row.bind(1, project_id).bind(2, viewer);
  if (!row.step()) return nullptr;
  return json::object{{"__typename", "Project"},
                      {"id", row.column_text(0)},
                      {"name", row.column_text(1)},
                      {"description", row.column_text(2)},
                      {"isPersonal", row.column_int(3) != 0},
                      {"logo", row.column_text(4)},
                      {"color", row.column_text(5)},
                      {"letter", row.column_text(6)},
                      {"lastMessage", nullable_text(row, 7)},
                      {"createdAt", row.column_text(8)},
                      {"position", row.column_is_null(9) ? 0.0 : row.column_real(9)},
                      {"updated", nullable_text(row, 10)},
                      // Counted by the messages module once project conversations exist.
                      {"unread", 0},
                      {"users", members ? *members : members_json(db, project_id)}};
}

// project_json for a live event (`memo` set): the member list, the same for every
// subscriber, is loaded once for all of them.
json::value project_json_for_event(store::SqliteDatabase& db, const std::string& project_id,
                                   const std::string& viewer, bus::EventMemo* memo) {
  if (!memo) return project_json(db, project_id, viewer);
  const json::array& members = memo->get<json::array>("project-members:" + project_id,
                                                      [&] { return members_json(db, project_id); });
  return project_json(db, project_id, viewer, &members);
}

// Adds the user as a joined member, or turns a pending invitation into one.
void add_joined(store::SqliteDatabase& db, const std::string& project_id,
                const std::string& user_id) {
  const std::string now = iso_now();
  auto insert = db.prepare(
      "INSERT INTO project_members (project_id, user_id, status, viewed_at, created_at) "
      "VALUES (?1, ?2, 'joined', ?3, ?3) "
      "ON CONFLICT (project_id, user_id) DO UPDATE SET status = 'joined'");
  insert.bind(1, project_id).bind(2, user_id).bind(3, now);
  insert.step();
}

void touch(store::SqliteDatabase& db, const std::string& project_id) {
  auto update = db.prepare("UPDATE projects SET updated_at = ? WHERE id = ?");
  update.bind(1, iso_now()).bind(2, project_id);
  update.step();
}

// The name mails use for a person: first and last name, else the address.
std::string display_name(store::SqliteDatabase& db, const std::string& user_id) {
  auto row = db.prepare("SELECT firstname, lastname, email FROM users WHERE id = ?");
  row.bind(1, user_id);
  if (!row.step()) return "Someone";
  std::string name = trimmed(row.column_text(0) + " " + row.column_text(1));
  return name.empty() ? row.column_text(2) : name;
}

// Invites `email` into the project on behalf of `inviter_id`: the address's account (an
// 'invited' one when it has none), a team invitation when the person is not in the team yet,
// a pending place on the member list, and a mail with the invitation link. A joined
// member is left as they are and gets no mail. Returns true when the team's invitations changed.
bool invite_into_project(AccountsResolvers& r, const ProjectRow& project, const std::string& email,
                         const std::string& inviter_id) {
  const auto invitee = r.account_for_invitation(email);
  const auto team_status = r.membership(project.team_id, invitee.id);
  if (!team_status) r.record_team_invitation(project.team_id, invitee.id, inviter_id, "");
  const auto status = member_status(r.db_, project.id, invitee.id);
  if (status == "joined") return !team_status.has_value();
  if (!status) {
    const std::string now = iso_now();
    auto insert = r.db_.prepare(
        "INSERT INTO project_members (project_id, user_id, status, invited_by, viewed_at, "
        "created_at) VALUES (?1, ?2, 'pending', ?3, ?4, ?4)");
    insert.bind(1, project.id).bind(2, invitee.id).bind(3, inviter_id).bind(4, now);
    insert.step();
  }
  const std::string link = r.page_link("/signup/invite/" + project.id + "/" + inviter_id);
  const std::string inviter = display_name(r.db_, inviter_id);
  r.send_mail(email, "You are invited to the space " + project.name + " on Quorvia",
              inviter + " invited you to join the space \"" + project.name +
                  "\" on Quorvia.\n\nOpen the invitation to sign in or register: " + link,
              link);
  return !team_status.has_value();
}

// Counts one mail per invited address against the accounts' mail limits, before any change.
void limit_invitations(AccountsResolvers& r, const std::vector<std::string>& emails, void* raw) {
  const RequestContext& context = caller(raw);
  for (const auto& email : emails) {
    r.limit(r.mail_per_address_, "invite:" + email, r.mail_per_client_, context);
  }
}

// Each id must be a member of the team (people chosen from the team's member list).
void require_team_members(AccountsResolvers& r, const std::string& team_id,
                          const std::vector<std::string>& ids) {
  for (const auto& id : ids) {
    if (r.membership(team_id, id) != "member") throw GraphQLError(std::string(kOnlyTeamMembers));
  }
}

// Announces the project to the users of `audience` only. Call after the commit.
void publish_to(AccountsResolvers& r, const std::string& project_id,
                const std::vector<std::string>& audience) {
  json::array ids;
  for (const auto& id : audience) ids.push_back(json::value(id));
  r.bus_.publish("subProject",
                 json::object{{"projectId", project_id}, {"audience", std::move(ids)}});
}

// Announces the project to its joined members plus `also` (those who just left it, so that
// their pages drop it). Call after the commit.
void publish_project(AccountsResolvers& r, const std::string& project_id,
                     std::vector<std::string> also) {
  for (auto& id : joined_members(r.db_, project_id)) {
    if (std::find(also.begin(), also.end(), id) == also.end()) also.push_back(std::move(id));
  }
  publish_to(r, project_id, also);
}

}  // namespace

std::string ensure_personal_project(AccountsResolvers& r, const std::string& team_id,
                                    const std::string& user_id) {
  auto existing = r.db_.prepare(
      "SELECT id FROM projects WHERE team_id = ? AND author_id = ? AND is_personal = 1");
  existing.bind(1, team_id).bind(2, user_id);
  if (existing.step()) return existing.column_text(0);
  std::string id = auth::new_object_id();
  const std::string now = iso_now();
  auto insert = r.db_.prepare(
      "INSERT INTO projects (id, team_id, name, color, letter, is_personal, author_id, "
      "created_at, updated_at) VALUES (?1, ?2, ?3, ?4, ?5, 1, ?6, ?7, ?7)");
  insert.bind(1, id).bind(2, team_id).bind(3, kPersonalName).bind(4, random_colour());
  insert.bind(5, letter_of(kPersonalName)).bind(6, user_id).bind(7, now);
  insert.step();
  add_joined(r.db_, id, user_id);
  return id;
}

std::optional<ProjectJoin> join_project(AccountsResolvers& r, const std::string& user_id,
                                        const std::string& project_id,
                                        const std::string& link_inviter) {
  const auto project = find_project(r.db_, project_id);
  if (!project) return std::nullopt;
  // A personal project has its owner alone.
  if (project->personal && project->author_id != user_id) return std::nullopt;
  const auto status = member_status(r.db_, project->id, user_id);
  const auto team_status = r.membership(project->team_id, user_id);
  const bool by_link =
      !link_inviter.empty() && link_inviter != user_id && is_member(r, *project, link_inviter);
  if (!status && !team_status && !by_link) return std::nullopt;

  ProjectJoin join{project->id, project->team_id, user_id, status != "joined",
                   team_status != "member"};
  if (join.joined_now) add_joined(r.db_, project->id, user_id);
  if (join.team_changed) r.add_member(project->team_id, user_id, "member");
  r.set_current_team(user_id, project->team_id);
  ensure_personal_project(r, project->team_id, user_id);
  return join;
}

void publish_join(AccountsResolvers& r, const ProjectJoin& join) {
  if (join.joined_now) publish_project(r, join.project_id, {});
  if (join.team_changed) r.publish_team(join.team_id, {});
}

json::array project_members(AccountsResolvers& r, const std::string& project_id,
                            const std::string& viewer) {
  const auto project = find_project(r.db_, project_id);
  if (!project || !is_member(r, *project, viewer)) throw GraphQLError(std::string(kNoSuchSpace));
  return members_json(r.db_, project_id);
}

void register_project_resolvers(graphql::Schema& schema,
                                const std::shared_ptr<AccountsResolvers>& r) {
  using Args = const json::object&;
  const auto on = root_field_registrar(schema);

  on("Query", "getProjects", [r](Args, void* raw) -> json::value {
    const std::string user_id = r->require_user(raw);
    const std::string team = r->current_team(user_id);
    json::array projects;
    if (team.empty()) return projects;
    // Every member has a personal project in each team; teams joined by any road (an
    // invitation, a new team, a provider sign-in) get theirs the first time it is needed.
    {
      store::Transaction transaction(r->db_);
      ensure_personal_project(*r, team, user_id);
      transaction.commit();
    }
    // The navigation order: placed projects by position, then unplaced ones with the personal
    // project first and the newest next.
    auto rows = r->db_.prepare(
        "SELECT p.id FROM projects p JOIN project_members m ON m.project_id = p.id AND "
        "m.user_id = ?1 AND m.status = 'joined' WHERE p.team_id = ?2 "
        "ORDER BY m.position = 0, m.position, p.is_personal DESC, p.rowid DESC");
    rows.bind(1, user_id).bind(2, team);
    std::vector<std::string> ids;
    while (rows.step()) ids.push_back(rows.column_text(0));
    for (const auto& id : ids) projects.push_back(project_json(r->db_, id, user_id));
    return projects;
  });

  // Read without a session from an invitation link: the id and the name, nothing else.
  on("Query", "getProjectBasic", [r](Args args, void* raw) -> json::value {
    const RequestContext& context = caller(raw);
    if (!r->lookups_per_client_.allow("client:" + context.client_address, auth::unix_now())) {
      throw GraphQLError(std::string(kTooManyAttempts));
    }
    auto row = r->db_.prepare("SELECT id, name FROM projects WHERE id = ? AND is_personal = 0");
    row.bind(1, text_arg(args, "id").value_or(""));
    if (!row.step()) throw GraphQLError(std::string(kNoSuchSpace));
    return json::object{
        {"__typename", "Project"}, {"id", row.column_text(0)}, {"name", row.column_text(1)}};
  });

  on("Mutation", "setProject", [r](Args args, void* raw) -> json::value {
    const std::string user_id = r->require_user(raw);
    const std::string team = r->current_team(user_id);
    if (team.empty()) throw GraphQLError(std::string(kNoTeam));
    const std::string name = checked_name(args.if_contains("name"));
    const std::string description = checked_description(args.if_contains("description"));
    const std::string logo = checked_logo(args.if_contains("logo"));
    const std::string colour = checked_colour(args.if_contains("color"));
    std::vector<std::string> users = id_list(args.if_contains("users"));
    std::erase(users, user_id);
    require_team_members(*r, team, users);
    const auto emails = new_addresses(args.if_contains("newusers"));
    limit_invitations(*r, emails, raw);

    const ProjectRow project{auth::new_object_id(), team, name, user_id, false};
    const std::string now = iso_now();
    store::Transaction transaction(r->db_);
    auto insert = r->db_.prepare(
        "INSERT INTO projects (id, team_id, name, description, logo, color, letter, author_id, "
        "created_at, updated_at) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?9)");
    insert.bind(1, project.id).bind(2, team).bind(3, name).bind(4, description).bind(5, logo);
    insert.bind(6, colour).bind(7, letter_of(name)).bind(8, user_id).bind(9, now);
    insert.step();
    add_joined(r->db_, project.id, user_id);
    for (const auto& id : users) add_joined(r->db_, project.id, id);
    bool team_changed = false;
    for (const auto& email : emails) {
      team_changed = invite_into_project(*r, project, email, user_id) || team_changed;
    }
    transaction.commit();
    publish_project(*r, project.id, {});
    if (team_changed) r->publish_team(team, {});
    return project_json(r->db_, project.id, user_id);
  });

  on("Mutation", "ediProject", [r](Args args, void* raw) -> json::value {
    const std::string user_id = r->require_user(raw);
    const ProjectRow project = require_member(*r, args, "id", user_id);
    const auto* name_value = args.if_contains("name");
    const std::string name = name_value ? checked_name(name_value) : project.name;
    const auto* users_value = args.if_contains("users");
    const bool set_members = users_value && users_value->is_array();
    const std::vector<std::string> users = id_list(users_value);
    const auto emails = new_addresses(args.if_contains("newusers"));
    if (project.personal &&
        (!emails.empty() || (set_members && users != std::vector<std::string>{user_id}))) {
      throw GraphQLError(std::string(kPersonalNotShared));
    }
    if (set_members && users.empty()) throw GraphQLError(std::string(kNeedMember));
    // `users` is the whole chosen set. People not on the member list yet must come from the
    // team; a pending invitation in the set becomes a membership only for a team member (an
    // invited address still has to answer its invitation).
    std::vector<std::string> added;
    for (const auto& id : users) {
      const auto status = member_status(r->db_, project.id, id);
      if (!status || (status == "pending" && r->membership(project.team_id, id) == "member")) {
        added.push_back(id);
      }
    }
    require_team_members(*r, project.team_id, added);
    limit_invitations(*r, emails, raw);

    store::Transaction transaction(r->db_);
    if (name_value) {
      auto update = r->db_.prepare("UPDATE projects SET name = ?, letter = ? WHERE id = ?");
      update.bind(1, name).bind(2, letter_of(name)).bind(3, project.id);
      update.step();
    }
    if (const auto* value = args.if_contains("description")) {
      auto update = r->db_.prepare("UPDATE projects SET description = ? WHERE id = ?");
      update.bind(1, checked_description(value)).bind(2, project.id);
      update.step();
    }
    if (const auto* value = args.if_contains("logo")) {
      auto update = r->db_.prepare("UPDATE projects SET logo = ? WHERE id = ?");
      update.bind(1, checked_logo(value)).bind(2, project.id);
      update.step();
    }
    std::vector<std::string> removed;
    if (set_members) {
      // Joined members left out of the set leave; pending invitations stay until answered.
      for (const auto& id : joined_members(r->db_, project.id)) {
        if (std::find(users.begin(), users.end(), id) == users.end()) removed.push_back(id);
      }
      for (const auto& id : removed) {
        auto drop =
            r->db_.prepare("DELETE FROM project_members WHERE project_id = ? AND user_id = ?");
        drop.bind(1, project.id).bind(2, id);
        drop.step();
      }
      for (const auto& id : added) add_joined(r->db_, project.id, id);
    }
    ProjectRow renamed = project;
    renamed.name = name;
    bool team_changed = false;
    for (const auto& email : emails) {
      team_changed = invite_into_project(*r, renamed, email, user_id) || team_changed;
    }
    touch(r->db_, project.id);
    transaction.commit();
    publish_project(*r, project.id, removed);
    if (team_changed) r->publish_team(project.team_id, {});
    return project_json(r->db_, project.id, user_id);
  });

  // "Leave Space": the caller leaves; the last member to leave deletes the project.
  on("Mutation", "delProject", [r](Args args, void* raw) -> json::value {
    const std::string user_id = r->require_user(raw);
    const ProjectRow project = require_member(*r, args, "project", user_id);
    if (project.personal) throw GraphQLError(std::string(kPersonalNotLeft));
    json::value answer = project_json(r->db_, project.id, user_id);
    store::Transaction transaction(r->db_);
    auto leave = r->db_.prepare("DELETE FROM project_members WHERE project_id = ? AND user_id = ?");
    leave.bind(1, project.id).bind(2, user_id);
    leave.step();
    const bool last = joined_members(r->db_, project.id).empty();
    if (last) {
      auto drop = r->db_.prepare("DELETE FROM projects WHERE id = ?");
      drop.bind(1, project.id);
      drop.step();
    } else {
      touch(r->db_, project.id);
    }
    transaction.commit();
    if (!last) {
      publish_project(*r, project.id, {user_id});
      answer = project_json(r->db_, project.id, user_id);
    }
    return answer;
  });

  on("Mutation", "joinProject", [r](Args args, void* raw) -> json::value {
    const std::string user_id = r->require_user(raw);
    store::Transaction transaction(r->db_);
    const auto join = join_project(*r, user_id, text_arg(args, "project").value_or(""));
    if (!join) throw GraphQLError(std::string(kNoSuchSpace));
    transaction.commit();
    publish_join(*r, *join);
    return project_json(r->db_, join->project_id, user_id);
  });

  // Each member orders their own list, so only the caller's own pages hear of it.
  on("Mutation", "updateSpacePosition", [r](Args args, void* raw) -> json::value {
    const std::string user_id = r->require_user(raw);
    const ProjectRow project = require_member(*r, args, "project", user_id);
    const auto* value = args.if_contains("position");
    if (!value || !value->is_number()) throw GraphQLError(std::string(kBadPosition));
    const double position = value->to_number<double>();
    if (!std::isfinite(position)) throw GraphQLError(std::string(kBadPosition));
    auto update = r->db_.prepare(
        "UPDATE project_members SET position = ? WHERE project_id = ? AND user_id = ?");
    update.bind_real(1, position).bind(2, project.id).bind(3, user_id);
    update.step();
    publish_to(*r, project.id, {user_id});
    return true;
  });

  // Each subscriber sees an event only when it is in the event's audience.
  schema.set_resolver(
      "Subscription", "subProject",
      graphql::SimpleFieldResolver([r](const json::value& event, Args, void* raw) -> json::value {
        const auto* context = static_cast<const RequestContext*>(raw);
        if (!context || !context->signed_in() || !event.is_object()) return nullptr;
        const auto& fields = event.as_object();
        const auto& audience = fields.at("audience").as_array();
        if (std::find(audience.begin(), audience.end(), json::value(context->user_id)) ==
            audience.end()) {
          return nullptr;
        }
        return project_json_for_event(r->db_, std::string(fields.at("projectId").as_string()),
                                      context->user_id, context->event_memo);
      }));
}

}  // namespace quorvia::schema::internal
