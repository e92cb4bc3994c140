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
#include "schema/memberships.h"
#include "schema/records.h"
#include "schema/states.h"
#include "schema/text.h"

namespace quorvia::schema {

namespace {

namespace json = boost::json;
using api::Access;
using api::Arguments;
using api::ResolverContext;
using graphql::GraphQLError;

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
    const auto* given = item.as_object().if_contains("email");
    const auto email = clean_email(given && given->is_string() ? given->as_string() : "");
    if (email.empty()) throw GraphQLError("Email is required");
    if (!looks_like_email(email)) throw GraphQLError("Email invalid");
    if (std::find(emails.begin(), emails.end(), email) == emails.end()) emails.push_back(email);
  }
  if (emails.size() > kMaxNewUsers) throw GraphQLError(std::string(kTooManyInvitations));
  return emails;
}

using store::ProjectRow;

// A joined member who still belongs to the project's team.
bool is_member(api::Services& s, const ProjectRow& project, const std::string& user_id) {
  return s.store.projects().member_status(project.id, user_id) == "joined" &&
         s.store.teams().membership(project.team_id, user_id) == "member";
}

json::array members_json(store::Store& store, const std::string& project_id) {
  json::array users;
  for (const auto& member : store.projects().members(project_id)) {
    // A sign-up from a copied link waits for its address to be confirmed, unseen.
    if (member.status == "pending" && member.account_state == "unverified") continue;
    // isAuth: has an account and accepted; false for a pending invitation.
    users.push_back(
        json::object{{"__typename", "User"},
                     {"id", member.id},
                     {"firstname", member.firstname},
                     {"lastname", member.lastname},
                     {"profileImg", nullable_text(member.profile_img)},
                     {"email", member.email},
                     {"isAuth", member.status == "joined" && member.account_state != "invited"}});
  }
  return users;
}

// The project as `viewer` sees it: position and last view are the viewer's own. No access
// check here; callers decide who may read it. Null when the project does not exist.
// `members`, when given, is the project's members_json already loaded.
json::value project_json(store::Store& store, const std::string& project_id,
                         const std::string& viewer, const json::array* members = nullptr) {
  const auto row = store.projects().read_project(project_id, viewer);
  if (!row) return nullptr;
  return json::object{{"__typename", "Project"},
                      {"id", row->id},
                      {"name", row->name},
                      {"description", row->description},
                      {"isPersonal", row->personal},
                      {"logo", row->logo},
                      {"color", row->color},
                      {"letter", row->letter},
                      {"lastMessage", nullable_text(row->last_message)},
                      {"createdAt", row->created_at},
                      {"position", row->position ? json::value(*row->position) : nullptr},
                      {"updated", nullable_text(row->viewed_at)},
                      // Counted by the messages module once project conversations exist.
                      {"unread", 0},
                      {"users", members ? *members : members_json(store, project_id)}};
}

// project_json for a live event (`memo` set): the member list, the same for every
// subscriber, is loaded once for all of them.
json::value project_json_for_event(store::Store& store, const std::string& project_id,
                                   const std::string& viewer, bus::EventMemo* memo) {
  if (!memo) return project_json(store, project_id, viewer);
  const json::array& members = memo->get<json::array>(
      "project-members:" + project_id, [&] { return members_json(store, project_id); });
  return project_json(store, project_id, viewer, &members);
}

// The name mails use for a person: first and last name, else the address.
std::string display_name(store::Store& store, const std::string& user_id) {
  std::string name = "Someone";
  store.users().read_user(user_id, [&](const store::UserView& row) {
    name = trimmed(std::string(row.firstname) + " " + std::string(row.lastname));
    if (name.empty()) name = std::string(row.email);
  });
  return name;
}

}  // namespace

json::value project_summary(store::Store& store, const std::string& project_id,
                            bus::EventMemo* memo) {
  const auto view = store.projects().read_project(project_id, "");
  if (!view) return nullptr;
  json::array members =
      memo ? memo->get<json::array>("project-members:" + project_id,
                                    [&] { return members_json(store, project_id); })
           : members_json(store, project_id);
  return json::object{{"__typename", "Project"},
                      {"id", view->id},
                      {"name", view->name},
                      {"description", view->description},
                      {"isPersonal", view->personal},
                      {"logo", view->logo},
                      {"color", view->color},
                      {"letter", view->letter},
                      {"lastMessage", nullable_text(view->last_message)},
                      {"createdAt", view->created_at},
                      {"users", std::move(members)}};
}

namespace {

// Invites `email` into the project on behalf of `inviter_id`: the address's account (an
// 'invited' one when it has none), a team invitation when the person is not in the team yet,
// a pending place on the member list, and a mail with the invitation link. A joined
// member is left as they are and gets no mail. Returns true when the team's invitations changed.
bool invite_into_project(api::Services& s, const ProjectRow& project, const std::string& email,
                         const std::string& inviter_id) {
  const Memberships members(s);
  const auto invitee = members.account_for_invitation(email);
  const auto team_status = members.membership(project.team_id, invitee.id);
  if (!team_status) members.record_team_invitation(project.team_id, invitee.id, inviter_id, "");
  const auto status = s.store.projects().member_status(project.id, invitee.id);
  if (status == "joined") return !team_status.has_value();
  if (!status) {
    s.store.projects().add_pending(project.id, invitee.id, inviter_id, s.clock.iso_now());
  }
  const std::string link = s.mailer.page_link("/signup/invite/" + project.id + "/" + inviter_id);
  const std::string inviter = display_name(s.store, inviter_id);
  s.mailer.send(email, "You are invited to the space " + project.name + " on Quorvia",
                inviter + " invited you to join the space \"" + project.name +
                    "\" on Quorvia.\n\nOpen the invitation to sign in or register: " + link,
                link);
  return !team_status.has_value();
}

// Counts one mail per invited address against the accounts' mail limits, before any change.
void limit_invitations(api::Services& s, const std::vector<std::string>& emails,
                       const ResolverContext& context) {
  for (const auto& email : emails) api::count_attempt(s.limits.mail(), "invite:" + email, context);
}

// Each id must be a member of the team (people chosen from the team's member list).
void require_team_members(api::Services& s, const std::string& team_id,
                          const std::vector<std::string>& ids) {
  for (const auto& id : ids) {
    if (s.store.teams().membership(team_id, id) != "member")
      throw GraphQLError(std::string(kOnlyTeamMembers));
  }
}

// Announces the project to the users of `audience` only, inside the change's transaction.
void publish_to(api::Services& s, const std::string& project_id,
                const std::vector<std::string>& audience) {
  json::array ids;
  for (const auto& id : audience) ids.push_back(json::value(id));
  s.announcer.announce("subProject",
                       json::object{{"projectId", project_id}, {"audience", std::move(ids)}});
}

// Announces the project to its joined members plus `also` (those who just left it, so that
// their pages drop it), inside the change's transaction.
void publish_project(api::Services& s, const std::string& project_id,
                     std::vector<std::string> also) {
  for (auto& id : s.store.projects().joined_members(project_id)) {
    if (std::find(also.begin(), also.end(), id) == also.end()) also.push_back(std::move(id));
  }
  publish_to(s, project_id, also);
}

}  // namespace

// The same answer as for a project that does not exist, so that ids of others' projects reveal
// nothing.
ProjectRow require_project_member(api::Services& s, const std::string& project_id,
                                  const std::string& user_id) {
  const auto project = s.store.projects().find_project(project_id);
  if (!project || !is_member(s, *project, user_id)) throw GraphQLError(std::string(kNoSuchSpace));
  return *project;
}

std::string ensure_personal_project(api::Services& s, const std::string& team_id,
                                    const std::string& user_id) {
  store::ProjectStore& projects = s.store.projects();
  if (auto existing = projects.personal_project(team_id, user_id)) {
    // Someone who left the team and came back finds their personal space again.
    if (projects.member_status(*existing, user_id) != "joined") {
      projects.add_joined(*existing, user_id, s.clock.iso_now());
    }
    return *existing;
  }
  std::string id = auth::new_object_id();
  const std::string now = s.clock.iso_now();
  projects.create_project({.id = id,
                           .team_id = team_id,
                           .name = std::string(kPersonalName),
                           .description = "",
                           .logo = "",
                           .color = random_colour(),
                           .letter = letter_of(kPersonalName),
                           .personal = true,
                           .author_id = user_id,
                           .created_at = now});
  projects.add_joined(id, user_id, now);
  create_default_states(s, id);
  return id;
}

std::optional<ProjectJoin> join_project(api::Services& s, const std::string& user_id,
                                        const std::string& project_id,
                                        const std::string& link_inviter) {
  const Memberships members(s);
  const auto project = s.store.projects().find_project(project_id);
  if (!project) return std::nullopt;
  // A personal project has its owner alone.
  if (project->personal && project->author_id != user_id) return std::nullopt;
  const auto status = s.store.projects().member_status(project->id, user_id);
  const auto team_status = members.membership(project->team_id, user_id);
  const bool by_link =
      !link_inviter.empty() && link_inviter != user_id && is_member(s, *project, link_inviter);
  if (!status && !team_status && !by_link) return std::nullopt;

  ProjectJoin join{project->id, project->team_id, user_id, status != "joined",
                   team_status != "member"};
  if (join.joined_now) s.store.projects().add_joined(project->id, user_id, s.clock.iso_now());
  if (join.team_changed) members.add_member(project->team_id, user_id, "member");
  members.set_current_team(user_id, project->team_id);
  ensure_personal_project(s, project->team_id, user_id);
  return join;
}

bool hold_link_join(api::Services& s, const std::string& user_id, const std::string& project_id,
                    const std::string& link_inviter) {
  const auto project = s.store.projects().find_project(project_id);
  if (!project || project->personal || link_inviter.empty() || link_inviter == user_id ||
      !is_member(s, *project, link_inviter)) {
    return false;
  }
  s.store.projects().add_pending(project->id, user_id, link_inviter, s.clock.iso_now());
  return true;
}

std::vector<ProjectJoin> join_confirmed_projects(api::Services& s, const std::string& user_id) {
  std::vector<ProjectJoin> joins;
  for (const auto& id : s.store.projects().pending_projects(user_id)) {
    if (auto join = join_project(s, user_id, id)) joins.push_back(std::move(*join));
  }
  return joins;
}

std::vector<ProjectJoin> join_pending_projects(api::Services& s, const std::string& user_id) {
  std::vector<ProjectJoin> joins;
  for (const auto& id : s.store.projects().pending_projects(user_id)) {
    const auto project = s.store.projects().find_project(id);
    if (!project) continue;
    s.store.projects().add_joined(id, user_id, s.clock.iso_now());
    joins.push_back({id, project->team_id, user_id, true, false});
  }
  return joins;
}

void publish_join(api::Services& s, const ProjectJoin& join) {
  if (join.joined_now) publish_project(s, join.project_id, {});
  if (join.team_changed) Memberships(s).publish_team(join.team_id, {});
}

json::array project_members(api::Services& s, const std::string& project_id,
                            const std::string& viewer) {
  require_project_member(s, project_id, viewer);
  return members_json(s.store, project_id);
}

void register_projects(api::OperationRegistry& registry, api::Services& services) {
  api::Services* const s = &services;
  const Memberships members(services);
  // The project named by the field's scope argument must be one of the caller's.
  const api::RecordCheck joined_member = [s](const std::string& id, ResolverContext& context) {
    require_project_member(*s, id, context.user_id());
  };

  registry.query("getProjects", {.access = Access::session})
      .resolve([=](const Arguments&, ResolverContext& context) -> json::value {
        const std::string& user_id = context.user_id();
        const std::string team = members.current_team(user_id);
        json::array projects;
        if (team.empty()) return projects;
        // Every member has a personal project in each team; teams joined by any road (an
        // invitation, a new team, a provider sign-in) get theirs the first time it is needed.
        {
          const auto transaction = s->store.begin();
          ensure_personal_project(*s, team, user_id);
          transaction->commit();
        }
        for (const auto& id : s->store.projects().navigation(user_id, team)) {
          projects.push_back(project_json(s->store, id, user_id));
        }
        return projects;
      });

  {
    // Read without a session from an invitation link: the id and the name, nothing else.
    auto field = registry.query("getProjectBasic", {.access = Access::none});
    const auto id = field.text("id");
    field.limit_per_client(services.limits.lookups_per_client());
    field.resolve([=](const Arguments& args, ResolverContext&) -> json::value {
      const auto project = s->store.projects().find_shared_project(args[id].value_or(""));
      if (!project) throw GraphQLError(std::string(kNoSuchSpace));
      return json::object{{"__typename", "Project"}, {"id", project->id}, {"name", project->name}};
    });
  }

  {
    auto field = registry.mutation("setProject", {.access = Access::session});
    const auto name_arg = field.value("name");
    const auto description_arg = field.value("description");
    const auto logo_arg = field.value("logo");
    const auto color_arg = field.value("color");
    const auto users_arg = field.value("users");
    const auto newusers_arg = field.value("newusers");
    field.resolve([=](const Arguments& args, ResolverContext& context) -> json::value {
      const std::string& user_id = context.user_id();
      const std::string team = members.current_team(user_id);
      if (team.empty()) throw GraphQLError(std::string(kNoTeam));
      const std::string name = checked_name(args[name_arg]);
      const std::string description = checked_description(args[description_arg]);
      const std::string logo = checked_logo(args[logo_arg]);
      const std::string colour = checked_colour(args[color_arg]);
      std::vector<std::string> users = id_list(args[users_arg]);
      std::erase(users, user_id);
      require_team_members(*s, team, users);
      const auto emails = new_addresses(args[newusers_arg]);
      limit_invitations(*s, emails, context);

      const ProjectRow project{auth::new_object_id(), team, name, user_id, false};
      const std::string now = s->clock.iso_now();
      const auto transaction = s->store.begin();
      store::ProjectStore& projects = s->store.projects();
      projects.create_project({.id = project.id,
                               .team_id = team,
                               .name = name,
                               .description = description,
                               .logo = logo,
                               .color = colour,
                               .letter = letter_of(name),
                               .personal = false,
                               .author_id = user_id,
                               .created_at = now});
      projects.add_joined(project.id, user_id, s->clock.iso_now());
      create_default_states(*s, project.id);
      for (const auto& id : users) projects.add_joined(project.id, id, s->clock.iso_now());
      bool team_changed = false;
      for (const auto& email : emails) {
        team_changed = invite_into_project(*s, project, email, user_id) || team_changed;
      }
      publish_project(*s, project.id, {});
      if (team_changed) members.publish_team(team, {});
      transaction->commit();
      return project_json(s->store, project.id, user_id);
    });
  }

  {
    auto field = registry.mutation(
        "ediProject",
        {.access = Access::record_member, .scope = "id", .record_check = joined_member});
    const auto id_arg = field.text("id");
    const auto name_arg = field.value("name");
    const auto description_arg = field.value("description");
    const auto logo_arg = field.value("logo");
    const auto users_arg = field.value("users");
    const auto newusers_arg = field.value("newusers");
    field.resolve([=](const Arguments& args, ResolverContext& context) -> json::value {
      const std::string& user_id = context.user_id();
      const ProjectRow project = require_project_member(*s, args[id_arg].value_or(""), user_id);
      const json::value* name_value = args[name_arg];
      const std::string name = name_value ? checked_name(name_value) : project.name;
      const json::value* users_value = args[users_arg];
      const bool set_members = users_value && users_value->is_array();
      const std::vector<std::string> users = id_list(users_value);
      const auto emails = new_addresses(args[newusers_arg]);
      if (project.personal &&
          (!emails.empty() || (set_members && users != std::vector<std::string>{user_id}))) {
        throw GraphQLError(std::string(kPersonalNotShared));
      }
      if (set_members && users.empty()) throw GraphQLError(std::string(kNeedMember));
      // `users` is the whole chosen set. People not on the member list yet must come from the
      // team; a pending invitation in the set becomes a membership only for a team member (an
      // invited address still has to answer its invitation).
      store::ProjectStore& projects = s->store.projects();
      std::vector<std::string> added;
      for (const auto& id : users) {
        const auto status = projects.member_status(project.id, id);
        if (!status ||
            (status == "pending" && members.membership(project.team_id, id) == "member")) {
          added.push_back(id);
        }
      }
      require_team_members(*s, project.team_id, added);
      limit_invitations(*s, emails, context);

      const auto transaction = s->store.begin();
      if (name_value) projects.rename(project.id, name, letter_of(name));
      if (const json::value* value = args[description_arg]) {
        projects.set_description(project.id, checked_description(value));
      }
      if (const json::value* value = args[logo_arg]) {
        projects.set_logo(project.id, checked_logo(value));
      }
      std::vector<std::string> removed;
      if (set_members) {
        // Joined members left out of the set leave; pending invitations stay until answered.
        for (const auto& id : projects.joined_members(project.id)) {
          if (std::find(users.begin(), users.end(), id) == users.end()) removed.push_back(id);
        }
        for (const auto& id : removed) projects.remove_member(project.id, id);
        for (const auto& id : added) projects.add_joined(project.id, id, s->clock.iso_now());
      }
      ProjectRow renamed = project;
      renamed.name = name;
      bool team_changed = false;
      for (const auto& email : emails) {
        team_changed = invite_into_project(*s, renamed, email, user_id) || team_changed;
      }
      projects.touch(project.id, s->clock.iso_now());
      publish_project(*s, project.id, removed);
      if (team_changed) members.publish_team(project.team_id, {});
      transaction->commit();
      return project_json(s->store, project.id, user_id);
    });
  }

  {
    // "Leave Space": the caller leaves; the last member to leave deletes the project.
    auto field = registry.mutation(
        "delProject",
        {.access = Access::record_member, .scope = "project", .record_check = joined_member});
    const auto project_arg = field.text("project");
    field.resolve([=](const Arguments& args, ResolverContext& context) -> json::value {
      const std::string& user_id = context.user_id();
      const ProjectRow project =
          require_project_member(*s, args[project_arg].value_or(""), user_id);
      if (project.personal) throw GraphQLError(std::string(kPersonalNotLeft));
      json::value answer = project_json(s->store, project.id, user_id);
      const auto transaction = s->store.begin();
      store::ProjectStore& projects = s->store.projects();
      projects.remove_member(project.id, user_id);
      const bool last = projects.joined_members(project.id).empty();
      if (last) {
        projects.delete_project(project.id);
      } else {
        projects.touch(project.id, s->clock.iso_now());
      }
      if (!last) publish_project(*s, project.id, {user_id});
      transaction->commit();
      if (!last) answer = project_json(s->store, project.id, user_id);
      return answer;
    });
  }

  {
    auto field = registry.mutation("joinProject", {.access = Access::session});
    const auto project_arg = field.text("project");
    field.resolve([=](const Arguments& args, ResolverContext& context) -> json::value {
      const std::string& user_id = context.user_id();
      const auto transaction = s->store.begin();
      const auto join = join_project(*s, user_id, args[project_arg].value_or(""));
      if (!join) throw GraphQLError(std::string(kNoSuchSpace));
      publish_join(*s, *join);
      transaction->commit();
      return project_json(s->store, join->project_id, user_id);
    });
  }

  {
    // Each member orders their own list, so only the caller's own pages hear of it.
    auto field = registry.mutation(
        "updateSpacePosition",
        {.access = Access::record_member, .scope = "project", .record_check = joined_member});
    const auto project_arg = field.text("project");
    const auto position_arg = field.number("position");
    field.resolve([=](const Arguments& args, ResolverContext& context) -> json::value {
      const std::string& user_id = context.user_id();
      const std::string project = args[project_arg].value_or("");
      const auto position = args[position_arg];
      if (!position || !std::isfinite(*position)) throw GraphQLError(std::string(kBadPosition));
      const auto transaction = s->store.begin();
      s->store.projects().set_position(project, user_id, *position);
      publish_to(*s, project, {user_id});
      transaction->commit();
      return true;
    });
  }

  // Each subscriber sees an event only when it is in the event's audience.
  registry.subscription("subProject", {.access = Access::none})
      .resolve(
          [=](const json::value& event, const Arguments&, ResolverContext& context) -> json::value {
            if (!context.signed_in() || !event.is_object()) return nullptr;
            const auto& fields = event.as_object();
            const auto& audience = fields.at("audience").as_array();
            if (std::find(audience.begin(), audience.end(), json::value(context.user_id())) ==
                audience.end()) {
              return nullptr;
            }
            return project_json_for_event(s->store, std::string(fields.at("projectId").as_string()),
                                          context.user_id(), context.event_memo());
          });
}

}  // namespace quorvia::schema
