// Optimistic results of documents, files, events, calls, meeting rooms, tags, teams, projects.
import { DEFAULT_DOC_DESCRIPTION } from "../../js/types";
import { tempId } from "./ids";
import { idOf, nowIso, refTo, userBrief, usersBrief } from "./shapes";

type Loose = Record<string, unknown>;

/** Public image shown for a team without its own logo. */
export const DEFAULT_TEAM_LOGO = "/images/team-default.png";

const pickFrom = (variables: Loose, cached?: Loose | null) => (key: string, fallback: unknown) =>
  variables[key] !== undefined
    ? variables[key]
    : cached?.[key] !== undefined
      ? cached[key]
      : fallback;

export function setDoc(variables: Loose) {
  return {
    setWorkspace: {
      __typename: "Wall",
      id: idOf(variables.id),
      title: variables.title ?? "",
      emoji: variables.emoji ?? "",
      cover: variables.cover ?? null,
      shared: variables.shared ?? false,
      hasYjsState: true,
      description: variables.description ?? DEFAULT_DOC_DESCRIPTION,
      folder: refTo("Folder", variables.folder),
      project: refTo("Project", variables.project),
      updatedAt: nowIso(),
    },
  };
}

/** `variables` are the changes merged over the cached document by the caller. */
export function ediDoc(variables: Loose) {
  return {
    updateWall: {
      __typename: "Wall",
      id: idOf(variables.id) ?? idOf(variables.wall),
      title: variables.title ?? "",
      emoji: variables.emoji ?? "",
      cover: variables.cover ?? null,
      shared: variables.shared ?? false,
      description: variables.description ?? DEFAULT_DOC_DESCRIPTION,
      folder: refTo("Folder", variables.folder),
      project: refTo("Project", variables.project),
      hasYjsState: true,
      updatedAt: nowIso(),
    },
  };
}

export function delDoc(variables: Loose) {
  return { delWorkspace: { __typename: "Wall", id: idOf(variables.wall) ?? idOf(variables.id) } };
}

/** `variables` are the changes merged over the cached file by the caller. */
export function ediFile(variables: Loose) {
  return {
    ediFile: {
      __typename: "File",
      id: idOf(variables.file) ?? idOf(variables.id) ?? "temp-file",
      name: variables.name ?? "",
      type: variables.type ?? "",
      size: variables.size ?? 0,
      shared: variables.shared ?? false,
      location: variables.location ?? "",
      createdAt: variables.createdAt ?? nowIso(),
      base64: variables.base64 ?? null,
      url: variables.url ?? "",
      category: variables.category ?? null,
      duration: variables.duration ?? null,
      author: userBrief(variables.author as Loose),
      folder: refTo("Folder", variables.folder),
      project: refTo("Project", variables.project),
      privat: refTo("Privat", variables.privat),
      task: refTo("Task", variables.task),
      updatedAt: nowIso(),
    },
  };
}

export function delFile(variables: Loose) {
  return {
    delFile: {
      __typename: "File",
      id: idOf(variables.file) ?? idOf(variables.id),
      name: "",
      type: "",
      url: "",
      location: "",
      shared: false,
      author: null,
      folder: null,
      project: null,
      duration: 0,
      createdAt: nowIso(),
      base64: "",
      size: variables.size ?? 0,
    },
  };
}

function eventUsers(value: unknown) {
  return usersBrief(value).map((user) => {
    const source = Array.isArray(value)
      ? (value as Loose[]).find((u) => idOf(u) === user?.id)
      : undefined;
    return { ...user, email: (source && typeof source === "object" && source.email) || "" };
  });
}

export function setEvent(variables: Loose, currentUser: Loose | null) {
  const now = nowIso();
  return {
    setEvent: {
      __typename: "Event",
      id: idOf(variables.id),
      title: variables.title ?? "",
      description: variables.description ?? "",
      type: variables.type ?? "",
      recurring: variables.recurring ?? "",
      guests: variables.guests ?? [],
      usersInvited: eventUsers(variables.usersInvited),
      usersAccepted: eventUsers(variables.usersAccepted),
      usersRejected: eventUsers(variables.usersRejected),
      startDate: variables.startDate,
      endDate: variables.endDate,
      author: userBrief((variables.author as Loose) ?? currentUser),
      createdAt: now,
      updatedAt: now,
      meet: null,
    },
  };
}

export function ediEvent(variables: Loose, cached?: Loose | null) {
  const pick = pickFrom(variables, cached);
  return {
    ediEvent: {
      __typename: "Event",
      id: idOf(variables.id) ?? idOf(cached),
      title: pick("title", ""),
      description: pick("description", ""),
      type: pick("type", ""),
      recurring: pick("recurring", ""),
      startDate: pick("startDate", null),
      endDate: pick("endDate", null),
      meet: refTo("Meetingroom", pick("meet", null)),
      author: userBrief(pick("author", null) as Loose),
      usersInvited: eventUsers(pick("usersInvited", [])),
      usersAccepted: eventUsers(pick("usersAccepted", [])),
      usersRejected: eventUsers(pick("usersRejected", [])),
      location: pick("location", ""),
      project: refTo("Project", pick("project", null)),
      day: pick("day", null),
      createdAt: cached?.createdAt ?? nowIso(),
      updatedAt: nowIso(),
    },
  };
}

const PLACEHOLDER_MEETING = {
  __typename: "Meeting",
  meetingId: "temp-meeting-id",
  externalMeetingId: "temp-external-meeting-id",
  mediaRegion: "us-east-1",
  mediaPlacement: {
    __typename: "MediaPlacement",
    audioHostUrl: "",
    screenDataUrl: "",
    screenSharingUrl: "",
    screenViewingUrl: "",
    signalingUrl: "",
    turnControlUrl: "",
  },
};

const placeholderAttendee = (currentUser: Loose | null) => ({
  __typename: "Attendee",
  attendeeId: "temp-attendee-id",
  joinToken: "temp-join-token",
  externalUserId: idOf(currentUser) ?? "temp-user-id",
});

export function joinVideocall(variables: Loose, currentUser: Loose | null) {
  const now = nowIso();
  const me = userBrief(currentUser);
  return {
    joinVideocall: {
      __typename: "Videocall",
      id: idOf(variables.videocall) ?? idOf(variables.id) ?? tempId("videocall"),
      name: variables.name ?? "",
      createdAt: now,
      updatedAt: now,
      finishedAt: null,
      meetingroom: refTo("Meetingroom", variables.meetingroom),
      project: refTo("Project", variables.project),
      task: refTo("Task", variables.task),
      privat: refTo("Privat", variables.privat),
      meeting: PLACEHOLDER_MEETING,
      attendee: placeholderAttendee(currentUser),
      users: me ? [me] : [],
    },
  };
}

/** The cached call without the current user; its last participant leaving ends it. */
export function leaveVideocall(
  variables: Loose,
  existing: Loose | null,
  currentUser: Loose | null,
) {
  const meId = idOf(currentUser);
  return {
    leaveVideocall: {
      __typename: "Videocall",
      id: idOf(existing) ?? idOf(variables.videocall) ?? "temp-videocall",
      name: existing?.name ?? "",
      createdAt: existing?.createdAt ?? nowIso(),
      updatedAt: nowIso(),
      finishedAt: existing?.finishedAt ?? null,
      meetingroom: refTo("Meetingroom", existing?.meetingroom),
      project: refTo("Project", existing?.project),
      task: refTo("Task", existing?.task),
      privat: refTo("Privat", existing?.privat),
      meeting: existing?.meeting ?? PLACEHOLDER_MEETING,
      attendee: existing?.attendee ?? placeholderAttendee(currentUser),
      users: usersBrief(existing?.users).filter((u) => u?.id !== meId),
    },
  };
}

export function initiateMeetingroom(variables: Loose, currentUser: Loose | null) {
  const now = nowIso();
  const firstname = (currentUser?.firstname as string | undefined) ?? "";
  return {
    initiateMeetingroom: {
      __typename: "Meetingroom",
      id: idOf(variables.id),
      name: variables.name || `Meeting with ${firstname}`,
      author: { __typename: "User", id: idOf(currentUser) ?? "", firstname },
      lastMessage: null,
      unread: 0,
      updated: now,
      createdAt: now,
      updatedAt: now,
    },
  };
}

export function setTag(variables: Loose) {
  return {
    setTag: {
      __typename: "Tag",
      id: tempId("tag"),
      name: variables.name ?? "",
      color: variables.color ?? "",
      isSprint: variables.isSprint ?? false,
      tasks: [],
      project: refTo("Project", variables.project),
    },
  };
}

export function ediTag(variables: Loose, cached?: Loose | null) {
  const pick = pickFrom(variables, cached);
  const tasks = Array.isArray(variables.tasks)
    ? variables.tasks.map((t) => refTo("Task", t)).filter(Boolean)
    : Array.isArray(cached?.tasks)
      ? cached.tasks
      : [];
  return {
    ediTag: {
      __typename: "Tag",
      id: idOf(variables.id) ?? idOf(cached),
      name: pick("name", ""),
      color: pick("color", ""),
      isSprint: pick("isSprint", false),
      tasks,
      project: cached?.project ?? null,
    },
  };
}

export function delTag(variables: Loose) {
  return {
    delTag: {
      __typename: "Tag",
      id: idOf(variables.id),
      name: "",
      color: "",
      isSprint: false,
      tasks: [],
      project: null,
    },
  };
}

export function delProject(variables: Loose) {
  return {
    delProject: { __typename: "Project", id: idOf(variables.project) ?? idOf(variables.id) },
  };
}

function invitedShape(value: unknown) {
  return Array.isArray(value)
    ? value.map((item) => {
        const user = (typeof item === "string" ? { id: item } : item) as Loose;
        return {
          __typename: "User",
          id: idOf(user) ?? tempId("user"),
          email: user.email ?? "",
          firstname: user.firstname ?? "",
          lastname: user.lastname ?? "",
          profileImg: user.profileImg ?? null,
        };
      })
    : [];
}

function teamRecord(variables: Loose) {
  return {
    __typename: "Team",
    id: idOf(variables.id) ?? idOf(variables.team) ?? tempId("team"),
    name: variables.name ?? "",
    url: "app",
    logo: variables.logo ?? DEFAULT_TEAM_LOGO,
    storage: 0,
    ambientAnswers: false,
    brainMention: false,
    reportsAi: false,
    users: Array.isArray(variables.users)
      ? variables.users.map((u) => refTo("User", u)).filter(Boolean)
      : [],
    invited: invitedShape(variables.invited),
    createdAt: nowIso(),
  };
}

export const setTeam = (variables: Loose) => ({ setTeam: teamRecord(variables) });
export const leaveTeam = (variables: Loose) => ({ leaveTeam: teamRecord(variables) });
export const removeUserTeam = (variables: Loose) => ({ removeUserTeam: teamRecord(variables) });
export const addUserTeam = (variables: Loose) => ({ addUserTeam: teamRecord(variables) });

/** `variables` are the changes merged over the current team by the caller. */
export function updateTeam(variables: Loose) {
  const record = teamRecord(variables);
  return {
    updateTeam: {
      ...record,
      url: variables.url ?? record.url,
      storage: variables.storage ?? 0,
      createdAt: variables.createdAt ?? record.createdAt,
      ambientAnswers: variables.ambientAnswers ?? false,
      brainMention: variables.brainMention ?? false,
      reportsAi: variables.reportsAi ?? false,
    },
  };
}
