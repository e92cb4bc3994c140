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

using store::ProjectRow;

// A joined member who still belongs to the project's team.
bool is_member(AccountsResolvers& r, const ProjectRow& project, const std::string& user_id) {
  return r.store_.projects().member_status(project.id, user_id) == "joined" &&
         r.membership(project.team_id, user_id) == "member";
}

// The project `id` when the user is one of its members; otherwise the same answer as for a
// project that does not exist, so that ids of others' projects reveal nothing.
ProjectRow require_member(AccountsResolvers& r, const json::object& args, std::string_view name,
                          const std::string& user_id) {
  const auto id = text_arg(args, name);
  const auto project = id ? r.store_.projects().find_project(*id) : std::nullopt;
  if (!project || !is_member(r, *project, user_id)) throw GraphQLError(std::string(kNoSuchSpace));
  return *project;
}

json::array members_json(store::Store& store, const std::string& project_id) {
  json::array users;
  for (const auto& member : store.projects().members(project_id)) {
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
                      {"position", row->position},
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

// Invites `email` into the project on behalf of `inviter_id`: the address's account (an
// 'invited' one when it has none), a team invitation when the person is not in the team yet,
// a pending place on the member list, and a mail with the invitation link. A joined
// member is left as they are and gets no mail. Returns true when the team's invitations changed.
bool invite_into_project(AccountsResolvers& r, const ProjectRow& project, const std::string& email,
                         const std::string& inviter_id) {
  const auto invitee = r.account_for_invitation(email);
  const auto team_status = r.membership(project.team_id, invitee.id);
  if (!team_status) r.record_team_invitation(project.team_id, invitee.id, inviter_id, "");
  const auto status = r.store_.projects().member_status(project.id, invitee.id);
  if (status == "joined") return !team_status.has_value();
  if (!status) {
    r.store_.projects().add_pending(project.id, invitee.id, inviter_id, iso_now());
  }
  const std::string link = r.page_link("/signup/invite/" + project.id + "/" + inviter_id);
  const std::string inviter = display_name(r.store_, inviter_id);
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
  for (auto& id : r.store_.projects().joined_members(project_id)) {
    if (std::find(also.begin(), also.end(), id) == also.end()) also.push_back(std::move(id));
  }
  publish_to(r, project_id, also);
}

}  // namespace

std::string ensure_personal_project(AccountsResolvers& r, const std::string& team_id,
                                    const std::string& user_id) {
  store::ProjectStore& projects = r.store_.projects();
  if (auto existing = projects.personal_project(team_id, user_id)) return *existing;
  std::string id = auth::new_object_id();
  const std::string now = iso_now();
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
  return id;
}

std::optional<ProjectJoin> join_project(AccountsResolvers& r, const std::string& user_id,
                                        const std::string& project_id,
                                        const std::string& link_inviter) {
  const auto project = r.store_.projects().find_project(project_id);
  if (!project) return std::nullopt;
  // A personal project has its owner alone.
  if (project->personal && project->author_id != user_id) return std::nullopt;
  const auto status = r.store_.projects().member_status(project->id, user_id);
  const auto team_status = r.membership(project->team_id, user_id);
  const bool by_link =
      !link_inviter.empty() && link_inviter != user_id && is_member(r, *project, link_inviter);
  if (!status && !team_status && !by_link) return std::nullopt;

  ProjectJoin join{project->id, project->team_id, user_id, status != "joined",
                   team_status != "member"};
  if (join.joined_now) r.store_.projects().add_joined(project->id, user_id, iso_now());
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
  const auto project = r.store_.projects().find_project(project_id);
  if (!project || !is_member(r, *project, viewer)) throw GraphQLError(std::string(kNoSuchSpace));
  return members_json(r.store_, project_id);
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
      const auto transaction = r->store_.begin();
      ensure_personal_project(*r, team, user_id);
      transaction->commit();
    }
    // The navigation order: placed projects by position, then unplaced ones with the personal
    // project first and the newest next.
    for (const auto& id : r->store_.projects().navigation(user_id, team)) {
      projects.push_back(project_json(r->store_, id, user_id));
    }
    return projects;
  });

  // Read without a session from an invitation link: the id and the name, nothing else.
  on("Query", "getProjectBasic", [r](Args args, void* raw) -> json::value {
    const RequestContext& context = caller(raw);
    if (!r->lookups_per_client_.allow("client:" + context.client_address, auth::unix_now())) {
      throw GraphQLError(std::string(kTooManyAttempts));
    }
    const auto project =
        r->store_.projects().find_shared_project(text_arg(args, "id").value_or(""));
    if (!project) throw GraphQLError(std::string(kNoSuchSpace));
    return json::object{{"__typename", "Project"}, {"id", project->id}, {"name", project->name}};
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
    const auto transaction = r->store_.begin();
    store::ProjectStore& projects = r->store_.projects();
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
    projects.add_joined(project.id, user_id, iso_now());
    for (const auto& id : users) projects.add_joined(project.id, id, iso_now());
    bool team_changed = false;
    for (const auto& email : emails) {
      team_changed = invite_into_project(*r, project, email, user_id) || team_changed;
    }
    transaction->commit();
    publish_project(*r, project.id, {});
    if (team_changed) r->publish_team(team, {});
    return project_json(r->store_, project.id, user_id);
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
      const auto status = r->store_.projects().member_status(project.id, id);
      if (!status || (status == "pending" && r->membership(project.team_id, id) == "member")) {
        added.push_back(id);
      }
    }
    require_team_members(*r, project.team_id, added);
    limit_invitations(*r, emails, raw);

    const auto transaction = r->store_.begin();
    store::ProjectStore& projects = r->store_.projects();
    if (name_value) projects.rename(project.id, name, letter_of(name));
    if (const auto* value = args.if_contains("description")) {
      projects.set_description(project.id, checked_description(value));
    }
    if (const auto* value = args.if_contains("logo")) {
      projects.set_logo(project.id, checked_logo(value));
    }
    std::vector<std::string> removed;
    if (set_members) {
      // Joined members left out of the set leave; pending invitations stay until answered.
      for (const auto& id : projects.joined_members(project.id)) {
        if (std::find(users.begin(), users.end(), id) == users.end()) removed.push_back(id);
      }
      for (const auto& id : removed) projects.remove_member(project.id, id);
      for (const auto& id : added) projects.add_joined(project.id, id, iso_now());
    }
    ProjectRow renamed = project;
    renamed.name = name;
    bool team_changed = false;
    for (const auto& email : emails) {
      team_changed = invite_into_project(*r, renamed, email, user_id) || team_changed;
    }
    projects.touch(project.id, iso_now());
    transaction->commit();
    publish_project(*r, project.id, removed);
    if (team_changed) r->publish_team(project.team_id, {});
    return project_json(r->store_, project.id, user_id);
  });

  // "Leave Space": the caller leaves; the last member to leave deletes the project.
  on("Mutation", "delProject", [r](Args args, void* raw) -> json::value {
    const std::string user_id = r->require_user(raw);
    const ProjectRow project = require_member(*r, args, "project", user_id);
    if (project.personal) throw GraphQLError(std::string(kPersonalNotLeft));
    json::value answer = project_json(r->store_, project.id, user_id);
    const auto transaction = r->store_.begin();
    store::ProjectStore& projects = r->store_.projects();
    projects.remove_member(project.id, user_id);
    const bool last = projects.joined_members(project.id).empty();
    if (last) {
      projects.delete_project(project.id);
    } else {
      projects.touch(project.id, iso_now());
    }
    transaction->commit();
    if (!last) {
      publish_project(*r, project.id, {user_id});
      answer = project_json(r->store_, project.id, user_id);
    }
    return answer;
  });

  on("Mutation", "joinProject", [r](Args args, void* raw) -> json::value {
    const std::string user_id = r->require_user(raw);
    const auto transaction = r->store_.begin();
    const auto join = join_project(*r, user_id, text_arg(args, "project").value_or(""));
    if (!join) throw GraphQLError(std::string(kNoSuchSpace));
    transaction->commit();
    publish_join(*r, *join);
    return project_json(r->store_, join->project_id, user_id);
  });

  // Each member orders their own list, so only the caller's own pages hear of it.
  on("Mutation", "updateSpacePosition", [r](Args args, void* raw) -> json::value {
    const std::string user_id = r->require_user(raw);
    const ProjectRow project = require_member(*r, args, "project", user_id);
    const auto* value = args.if_contains("position");
    if (!value || !value->is_number()) throw GraphQLError(std::string(kBadPosition));
    const double position = value->to_number<double>();
    if (!std::isfinite(position)) throw GraphQLError(std::string(kBadPosition));
    r->store_.projects().set_position(project.id, user_id, position);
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
        return project_json_for_event(r->store_, std::string(fields.at("projectId").as_string()),
                                      context->user_id, context->event_memo);
      }));
}

}  // namespace quorvia::schema::internal
