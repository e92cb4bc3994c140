// Optimistic results of the task mutations, named after their root fields.
import { DEFAULT_DOC_DESCRIPTION, DEFAULT_TASK_COLOR } from "../../js/types";
import { generateCuid, tempId } from "./ids";
import {
  EPOCH_ISO,
  fileShape,
  githubLinkShape,
  idOf,
  lengthShape,
  list,
  nowIso,
  refTo,
  trackingTimeShape,
  usersBrief,
} from "./shapes";

type Loose = Record<string, unknown>;
type Pick = (key: string, fallback: unknown) => unknown;

/** Variables first, then the cached record, then the default. */
function precedence(variables: Loose, cached?: Loose | null): Pick {
  return (key, fallback) => {
    if (variables[key] !== undefined) return variables[key];
    if (cached && cached[key] !== undefined) return cached[key];
    return fallback;
  };
}

function stateShape(value: unknown) {
  if (!value) return null;
  if (typeof value === "string")
    return { __typename: "StateProject", id: value, icon: null, value: null };
  const state = value as Loose;
  if (!idOf(state)) return null;
  return {
    __typename: "StateProject",
    id: idOf(state),
    icon: state.icon ?? null,
    value: state.value ?? null,
  };
}

function projectShape(value: unknown) {
  if (!value) return null;
  const id = idOf(value);
  if (!id) return null;
  const name = typeof value === "object" ? ((value as Loose).name ?? "") : "";
  return { __typename: "Project", id, name };
}

function parentShape(value: unknown) {
  if (!value) return null;
  const id = idOf(value);
  if (!id) return null;
  const name = typeof value === "object" ? ((value as Loose).name ?? "") : "";
  return { __typename: "Task", id, name };
}

function deadlineText(value: unknown): string | null {
  if (value === null || value === undefined || value === "") return null;
  const date = new Date(value as string | number | Date);
  return Number.isNaN(date.getTime()) ? null : date.toISOString();
}

function taskRecord(pick: Pick, id: string, cached: Loose | null) {
  const name = String(pick("name", ""));
  const trackingTimes = list(pick("trackingTimes", []), trackingTimeShape);
  const now = nowIso();
  return {
    __typename: "Task",
    id,
    idCode: pick("idCode", ""),
    name,
    letter: name.slice(0, 2),
    route: pick("route", ""),
    color: pick("color", DEFAULT_TASK_COLOR),
    hasYjsState: true,
    positionSection: pick("positionSection", 0),
    positionDuedate: pick("positionDuedate", 0),
    positionAsignee: pick("positionAsignee", 0),
    // No place among the parent's subtasks until one is given: it sorts after the placed ones.
    userPosition: pick("userPosition", null),
    recurrentFrequency: pick("recurrentFrequency", null),
    recurrentAmount: pick("recurrentAmount", null),
    trackingTimes,
    totalTrackedTime: pick("totalTrackedTime", 0),
    updated: now,
    updatedAt: now,
    createdAt: cached?.createdAt ?? now,
    unread: 0,
    cover: pick("cover", null),
    description: pick("description", DEFAULT_DOC_DESCRIPTION),
    length: lengthShape(pick("length", null) as Loose, cached?.length as Loose),
    deadline: deadlineText(pick("deadline", null)),
    tags: list(pick("tags", []), (tag) => refTo("Tag", tag)).filter(Boolean),
    sprint: refTo("Tag", pick("sprint", null)),
    priority: pick("priority", null),
    files: [] as unknown[],
    completedAt: pick("completedAt", null),
    state: pick("state", null),
    stateProject: stateShape(pick("stateProject", null)),
    users: usersBrief(pick("users", [])),
    followers: usersBrief(pick("followers", [])),
    project: projectShape(pick("project", null)),
    parentTask: parentShape(pick("parentTask", null)),
    githubLinks: list(pick("githubLinks", []), githubLinkShape),
  };
}

/**
 * A new task. Callers resolve ids into cached records first (users, state, project, parent) and
 * pass `completedAt` when the chosen state is "Completed".
 */
export function setTask(variables: Loose) {
  const pick = precedence(variables);
  const id = idOf(variables.id) ?? tempId("task");
  const record = taskRecord(pick, id, null);
  return { setTask: { ...record, lastMessage: record.createdAt } };
}

/** The edited task: variables over the cached task over the defaults. */
export function ediTask(variables: Loose, cached?: Loose | null) {
  const pick = precedence(variables, cached);
  const id = idOf(variables.id) ?? idOf(cached) ?? tempId("task");
  const record = taskRecord(pick, id, cached ?? null);
  // Tags come resolved from the caller; they are not merged with the cached ones.
  record.tags = list(variables.tags ?? [], (tag) => refTo("Tag", tag)).filter(Boolean);
  record.letter =
    variables.name !== undefined
      ? String(variables.name).slice(0, 2)
      : ((cached?.letter as string) ?? "");
  return {
    ediTask: {
      ...record,
      lastMessage: cached?.lastMessage ?? EPOCH_ISO,
      files: list(cached?.files, fileShape).filter(Boolean),
    },
  };
}

/** A copy of the source task under the new id, sorted directly after its source. */
export function duplicateTask(variables: Loose, source?: Loose | null) {
  const id = idOf(variables.id) ?? generateCuid();
  const pick = precedence({}, source);
  const record = taskRecord(pick, id, source ?? null);
  const shift = (key: "positionSection" | "positionDuedate" | "positionAsignee") =>
    (Number(source?.[key]) || 0) + 0.00001;
  return {
    duplicateTask: {
      ...record,
      letter: (source?.letter as string) ?? record.letter,
      positionSection: shift("positionSection"),
      positionDuedate: shift("positionDuedate"),
      positionAsignee: shift("positionAsignee"),
      lastMessage: source?.lastMessage ?? EPOCH_ISO,
      tags: list(source?.tags, (tag) => refTo("Tag", tag)).filter(Boolean),
    },
  };
}

export function delTask(variables: Loose) {
  return {
    delTask: {
      __typename: "Task",
      id: idOf(variables.task) ?? idOf(variables.id),
      parentTask: refTo("Task", variables.parentTask),
    },
  };
}

function withFollowers(cached: Loose | null | undefined, followers: unknown[]) {
  const pick = precedence({ followers }, cached);
  return {
    ...taskRecord(pick, idOf(cached) ?? "", cached ?? null),
    letter: (cached?.letter as string) ?? "",
    lastMessage: cached?.lastMessage ?? EPOCH_ISO,
    files: list(cached?.files, fileShape).filter(Boolean),
  };
}

export function followTask(cached: Loose | null | undefined, currentUser: Loose) {
  const followers = Array.isArray(cached?.followers) ? (cached.followers as Loose[]) : [];
  const already = followers.some((f) => idOf(f) === idOf(currentUser));
  return { followTask: withFollowers(cached, already ? followers : [...followers, currentUser]) };
}

export function unfollowTask(cached: Loose | null | undefined, currentUser: Loose) {
  const followers = Array.isArray(cached?.followers) ? (cached.followers as Loose[]) : [];
  return {
    unfollowTask: withFollowers(
      cached,
      followers.filter((f) => idOf(f) !== idOf(currentUser)),
    ),
  };
}
