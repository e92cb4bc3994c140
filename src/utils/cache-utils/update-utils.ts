// Update rules: fold one record into its entity and into every cached list that should hold it.
// Rules never throw; a failure is logged and the cache stays as far as the rule got.
import type { ApolloCache, StoreObject } from "@apollo/client";
import { isReference } from "@apollo/client";

import type {
  EventCalendar,
  EventType,
  File,
  FolderType,
  GithubInstallation,
  Message,
  MessageAi,
  Privat,
  Project,
  Reaction,
  Tag,
  Task,
  Team,
  User,
  Videocall,
  WallType,
} from "../../js/types";

import {
  type Args,
  type CacheLike,
  type ListEntry,
  type ModifierTools,
  entryId,
  hasArg,
  idOf,
  indexOfId,
  isMarkedForRemoval,
  locateEntity,
  modifyEntity,
  modifyListVariants,
  referenceTo,
  replaceOrInsert,
  toCache,
  withoutId,
} from "./cache-core";

type Loose<T> = { [K in keyof T]?: T[K] | null } & { delete?: boolean };
type AnyRecord = Record<string, unknown>;

function removeEverywhere(cache: ApolloCache, fieldName: string, typename: string, id: string) {
  modifyListVariants(cache, fieldName, (list, _args, { readField }) =>
    indexOfId(list, id, readField) === -1 ? list : withoutId(list, id, readField),
  );
  const key = cache.identify({ __typename: typename, id });
  if (key) cache.evict({ id: key });
  cache.gc();
}

/** Reads a nested field of the given record, else of the cached entity. */
function fieldOf(record: AnyRecord, key: string, typename: string, tools: ModifierTools): unknown {
  if (Object.prototype.hasOwnProperty.call(record, key)) return record[key];
  const ref = tools.toReference({ __typename: typename, id: String(record.id) });
  return ref ? tools.readField(key, ref) : undefined;
}

/**
 * Membership reconciliation: `belongs` says whether the variant should hold the record
 * (undefined = unknown, the list keeps what it has). A record that stays keeps its position.
 */
function reconcileMembership(
  cache: ApolloCache,
  fieldName: string,
  typename: string,
  id: string,
  at: "start" | "end",
  belongs: (args: Args | null, tools: ModifierTools) => boolean | undefined,
) {
  modifyListVariants(cache, fieldName, (list, args, tools) => {
    const index = indexOfId(list, id, tools.readField);
    const should = belongs(args, tools);
    if (index !== -1 && should === false) return withoutId(list, id, tools.readField);
    if (index === -1 && should === true) {
      const ref = referenceTo(tools.toReference, typename, id);
      if (!ref) return list;
      return at === "start" ? [ref, ...list] : [...list, ref];
    }
    return list;
  });
}

export function updateTaskCache(target: CacheLike, task: Loose<Task>): void {
  try {
    if (!task?.id) {
      console.warn("updateTaskCache called without task.id - this should not happen");
      return;
    }
    const cache = toCache(target);
    const id = String(task.id);
    if (isMarkedForRemoval(task)) {
      removeEverywhere(cache, "getTasks", "Task", id);
      return;
    }
    const overrides: AnyRecord = {};
    if (Array.isArray(task.trackingTimes)) {
      overrides.totalTrackedTime = task.trackingTimes.reduce(
        (sum: number, entry) => sum + (Number(entry?.duration) || 0),
        0,
      );
    }
    modifyEntity(cache, "Task", task as AnyRecord, overrides);

    // Every cached board is visited on every event: the task is looked up by store key, and a
    // list that already holds it in place is returned as it is, without a copy.
    const taskEntry = locateEntity(cache, "Task", id);
    let projectId: string | null | undefined;
    modifyListVariants(cache, "getTasks", (list, args, tools) => {
      const index = taskEntry.indexIn(list, tools.readField);
      if (hasArg(args, "project")) {
        // A project board holds only that project's tasks; a task moved away leaves it.
        if (projectId === undefined) {
          projectId = idOf(fieldOf(task as AnyRecord, "project", "Task", tools), tools.readField);
        }
        if (projectId !== null && projectId !== String(args?.project)) {
          return index === -1
            ? list
            : list.filter((entry) => !taskEntry.is(entry, tools.readField));
        }
        if (projectId === null && index === -1) return list;
      }
      const ref = referenceTo(tools.toReference, "Task", id);
      if (!ref) return list;
      if (index === -1) return [ref, ...list];
      const entry = list[index];
      if (isReference(entry) && entry.__ref === ref.__ref) return list;
      const next = list.slice();
      next[index] = ref;
      return next;
    });

    cache.modify({
      fields: {
        getTask: (value: unknown, { storeFieldName, toReference }) => {
          const args = parseArgsOf(storeFieldName, "getTask");
          if (args?.id !== id) return value;
          return referenceTo(toReference, "Task", id) ?? value;
        },
      },
    });
  } catch (error) {
    console.error("Error updating task cache:", error);
  }
}

function parseArgsOf(storeFieldName: string, fieldName: string): Args | null {
  const prefix = `${fieldName}(`;
  if (!storeFieldName.startsWith(prefix) || !storeFieldName.endsWith(")")) return null;
  try {
    return JSON.parse(storeFieldName.slice(prefix.length, -1)) as Args;
  } catch {
    return null;
  }
}

function isTaskInput(input: AnyRecord): boolean {
  return "id" in input && "name" in input && "deadline" in input;
}

/** The agenda entry of a task's deadline. */
export function taskDeadlineEntry(task: Loose<Task>): EventCalendar {
  const deadline = task.deadline ? new Date(task.deadline).toISOString() : null;
  const projectId = idOf(task.project);
  return {
    __typename: "EventCalendar",
    calendar: "tasks",
    description: null,
    location: String(task.id),
    title: task.name ?? "",
    start: deadline,
    end: deadline,
    startDate: deadline,
    endDate: deadline,
    recurring: null,
    project: projectId ? { __typename: "Project", id: projectId } : null,
  };
}

export function updateEventCache(target: CacheLike, input: Loose<Task> | Loose<EventType>): void {
  try {
    const cache = toCache(target);
    const record = input as AnyRecord;
    if (isTaskInput(record)) {
      const entry = taskDeadlineEntry(input as Loose<Task>);
      modifyListVariants(cache, "getEventsTasks", (list, _args, { readField }) => {
        const index = list.findIndex(
          (e) => (isReference(e) ? readField("location", e) : e.location) === entry.location,
        );
        if (index === -1) return [...list, entry as unknown as StoreObject];
        const next = list.slice();
        next[index] = entry as unknown as StoreObject;
        return next;
      });
      return;
    }
    if (!record.id) return;
    const id = String(record.id);
    modifyEntity(cache, "Event", record);
    modifyListVariants(cache, "getEvents", (list, _args, tools) => {
      if (indexOfId(list, id, tools.readField) !== -1) return list;
      const ref = referenceTo(tools.toReference, "Event", id);
      return ref ? [ref, ...list] : list;
    });
  } catch (error) {
    console.error("Error updating event cache:", error);
  }
}

export function updateSpaceCache(target: CacheLike, project: Loose<Project>): void {
  try {
    if (!project?.id) return;
    const cache = toCache(target);
    const id = String(project.id);
    modifyEntity(cache, "Project", project as AnyRecord);
    modifyListVariants(cache, "getProjects", (list, _args, tools) => {
      const ref = referenceTo(tools.toReference, "Project", id);
      return ref ? replaceOrInsert(list, ref, id, tools.readField, "start") : list;
    });
  } catch (error) {
    console.error("Error updating project cache:", error);
  }
}

function nestedId(record: AnyRecord, key: string, typename: string, tools: ModifierTools) {
  return idOf(fieldOf(record, key, typename, tools), tools.readField);
}

/** Which `getFiles` variants hold a file, decided from the variant's arguments. */
function fileBelongs(file: AnyRecord, args: Args | null, tools: ModifierTools): boolean {
  const of = (key: string) => nestedId(file, key, "File", tools);
  if (hasArg(args, "folder")) return of("folder") === args?.folder || of("task") === args?.folder;
  if (hasArg(args, "task")) return of("task") === args?.task;
  if (hasArg(args, "privat")) return of("privat") === args?.privat;
  if (hasArg(args, "project")) {
    return of("project") === args?.project && !of("folder") && !of("task") && !of("privat");
  }
  return true;
}

export function updateFileCache(target: CacheLike, file: Loose<File>): void {
  try {
    const cache = toCache(target);
    if (!file?.id) {
      console.warn("toReference failed for new file:", file?.id);
      return;
    }
    const id = String(file.id);
    if (isMarkedForRemoval(file)) {
      removeEverywhere(cache, "getFiles", "File", id);
      return;
    }
    modifyEntity(cache, "File", file as AnyRecord);
    reconcileMembership(cache, "getFiles", "File", id, "start", (args, tools) =>
      fileBelongs(file as AnyRecord, args, tools),
    );
  } catch (error) {
    console.error("Error updating file cache:", error);
  }
}

export function updateDocCache(target: CacheLike, doc: Loose<WallType>): void {
  try {
    const cache = toCache(target);
    if (!doc?.id) {
      console.warn("toReference failed for new doc:", doc?.id);
      return;
    }
    const id = String(doc.id);
    if (isMarkedForRemoval(doc)) {
      modifyListVariants(cache, "getWalls", (list, _args, { readField, toReference }) =>
        list
          .filter((entry) => entryId(entry, readField) !== id)
          .map((entry) =>
            isReference(entry) || !entry.id
              ? entry
              : (referenceTo(toReference, "Wall", String(entry.id)) ?? entry),
          ),
      );
      const key = cache.identify({ __typename: "Wall", id });
      if (key) cache.evict({ id: key });
      cache.gc();
      return;
    }
    modifyEntity(cache, "Wall", doc as AnyRecord);
    reconcileMembership(cache, "getWalls", "Wall", id, "start", (args, tools) => {
      const of = (key: string) => nestedId(doc as AnyRecord, key, "Wall", tools);
      if (hasArg(args, "folder")) return of("folder") === args?.folder;
      if (hasArg(args, "project")) return of("project") === args?.project && !of("folder");
      return true;
    });
  } catch (error) {
    console.error("Error updating doc cache:", error);
  }
}

export function updateFolderCache(target: CacheLike, folder: Loose<FolderType>): void {
  try {
    if (!folder?.id) return;
    const cache = toCache(target);
    const id = String(folder.id);
    if (isMarkedForRemoval(folder)) {
      removeEverywhere(cache, "getFolders", "Folder", id);
      return;
    }
    modifyEntity(cache, "Folder", folder as AnyRecord);
    reconcileMembership(cache, "getFolders", "Folder", id, "end", (args, tools) => {
      const of = (key: string) => nestedId(folder as AnyRecord, key, "Folder", tools);
      const kind = fieldOf(folder as AnyRecord, "type", "Folder", tools);
      if (hasArg(args, "type") && args?.type !== kind) return false;
      if (args && "folder" in args) {
        return args?.folder === null ? !of("upfolder") : of("upfolder") === args?.folder;
      }
      if (hasArg(args, "project")) return of("project") === args?.project && !of("upfolder");
      return true;
    });
  } catch (error) {
    console.error("Error updating folder cache:", error);
  }
}

export function updateTagCache(target: CacheLike, tag: Loose<Tag>): void {
  try {
    if (!tag?.id) return;
    const cache = toCache(target);
    const id = String(tag.id);
    modifyEntity(cache, "Tag", tag as AnyRecord);
    modifyListVariants(cache, "getTags", (list, _args, tools) => {
      const index = indexOfId(list, id, tools.readField);
      const ref = index === -1 ? undefined : referenceTo(tools.toReference, "Tag", id);
      if (!ref) return list;
      const next = list.slice();
      next[index] = ref;
      return next;
    });
  } catch (error) {
    console.error("Error updating tag cache:", error);
  }
}

export function updatePrivatCache(target: CacheLike, privat: Loose<Privat>): void {
  try {
    if (!privat?.id) {
      console.warn("[updatePrivatCache] Missing required id field:", privat);
      return;
    }
    const cache = toCache(target);
    const id = String(privat.id);
    modifyEntity(cache, "Privat", privat as AnyRecord);
    modifyListVariants(cache, "getPrivats", (list, _args, tools) => {
      const ref = referenceTo(tools.toReference, "Privat", id);
      return ref ? replaceOrInsert(list, ref, id, tools.readField, "start") : list;
    });
  } catch (error) {
    console.error("Error updating privat cache:", error);
  }
}

export type MessageScopeKey = "privat" | "task" | "project" | "meetingroom";
export type MessageScope = { key: MessageScopeKey; id: string };
const SCOPE_KEYS: MessageScopeKey[] = ["privat", "task", "project", "meetingroom"];
const SCOPE_TYPENAMES: Record<MessageScopeKey, string> = {
  privat: "Privat",
  task: "Task",
  project: "Project",
  meetingroom: "Meetingroom",
};

function messageScope(message: Loose<Message>): MessageScope | null {
  for (const key of SCOPE_KEYS) {
    const id = idOf(message[key]);
    if (id) return { key, id };
  }
  return null;
}

/** The message as a store object whose related records are references. */
function messageStoreObject(message: Loose<Message>, toReference: ModifierTools["toReference"]) {
  const object: AnyRecord = { ...message, __typename: "Message" };
  const refs: [string, string][] = [
    ["author", "User"],
    ["privat", "Privat"],
    ["project", "Project"],
    ["task", "Task"],
    ["meetingroom", "Meetingroom"],
    ["file", "File"],
  ];
  for (const [key, typename] of refs) {
    const id = idOf(message[key as keyof Message]);
    if (id) object[key] = referenceTo(toReference, typename, id);
  }
  return object as StoreObject;
}

export function updateMessageCache(
  target: CacheLike,
  message: Loose<Message>,
  scope?: MessageScope | null,
  currentUserId?: string | null,
): void {
  try {
    const cache = toCache(target);
    const resolved = scope ?? messageScope(message);
    if (!resolved) return;
    const id = message.id ? String(message.id) : null;
    if (id) {
      modifyListVariants(cache, "getMessages", (list, args, tools) => {
        if (!args || args[resolved.key] !== resolved.id) return list;
        if (indexOfId(list, id, tools.readField) !== -1) return list;
        const existing = tools.toReference({ __typename: "Message", id });
        // Write the whole message only when the store does not have it yet, so an optimistic
        // or earlier copy is never overwritten with a thinner one.
        const ref =
          existing && tools.readField("id", existing)
            ? existing
            : tools.toReference(messageStoreObject(message, tools.toReference), true);
        return ref ? [ref, ...list] : list;
      });
    }
    if (message.createdAt && message.type !== "Activity" && message.type !== "videoactivity") {
      const authorId = idOf(message.author);
      const fromOther = !!currentUserId && authorId !== String(currentUserId);
      const key = cache.identify({ __typename: SCOPE_TYPENAMES[resolved.key], id: resolved.id });
      if (key) {
        cache.modify({
          id: key,
          fields: {
            lastMessage: () => message.createdAt,
            unread: (value: unknown) => (fromOther ? (Number(value) || 0) + 1 : value),
          },
        });
      }
    }
  } catch (error) {
    console.error("Error updating message cache:", error);
  }
}

function listHolds(list: unknown, userId: string): boolean {
  return Array.isArray(list) && list.some((entry) => idOf(entry) === userId);
}

export function updateTeamCache(
  target: CacheLike,
  team: Loose<Team>,
  currentUserId?: string | null,
): void {
  try {
    const cache = toCache(target);
    if (team?.id) modifyEntity(cache, "Team", team as AnyRecord);
    if (!team?.id) return;
    const id = String(team.id);
    let known = false;
    let member = false;
    let active = false;
    if (currentUserId) {
      if (Array.isArray(team.users)) {
        known = true;
        active = listHolds(team.users, currentUserId);
        member = active;
      }
      if (!active && Array.isArray(team.invited)) {
        known = true;
        member = listHolds(team.invited, currentUserId);
      }
    }
    modifyListVariants(cache, "getTeams", (list, _args, tools) => {
      if (known && !member) {
        return indexOfId(list, id, tools.readField) === -1
          ? list
          : withoutId(list, id, tools.readField);
      }
      const ref = referenceTo(tools.toReference, "Team", id);
      if (!ref) return list;
      if (known) return replaceOrInsert(list, ref, id, tools.readField, "end");
      return indexOfId(list, id, tools.readField) === -1
        ? list
        : replaceOrInsert(list, ref, id, tools.readField, "end");
    });
    if (known && active) {
      cache.modify({
        fields: {
          getTeam: (value: unknown, { toReference }) =>
            referenceTo(toReference, "Team", id) ?? value,
        },
      });
    }
  } catch (error) {
    console.error("Error updating team cache:", error);
  }
}

export function updateUserCache(target: CacheLike, user: Loose<User>): void {
  try {
    if (!user?.id) return;
    const cache = toCache(target);
    const id = String(user.id);
    modifyEntity(cache, "User", user as AnyRecord);
    modifyListVariants(cache, "getUsers", (list, _args, tools) => {
      const ref = referenceTo(tools.toReference, "User", id);
      return ref ? replaceOrInsert(list, ref, id, tools.readField, "start") : list;
    });
  } catch (error) {
    console.error("Error updating user cache:", error);
  }
}

export function updateLastViewedCache(
  target: CacheLike,
  ids: {
    privat?: string | null;
    task?: string | null;
    project?: string | null;
    meetingroom?: string | null;
  },
): void {
  try {
    const cache = toCache(target);
    const key = SCOPE_KEYS.find((k) => ids[k]);
    if (!key) return;
    const entity = cache.identify({ __typename: SCOPE_TYPENAMES[key], id: String(ids[key]) });
    if (!entity) return;
    const now = new Date().toISOString();
    cache.modify({ id: entity, fields: { updated: () => now, unread: () => 0 } });
  } catch (error) {
    console.error("Error updating last viewed cache:", error);
  }
}

/** A reaction names its message as a record or, from some callers, by id alone. */
type ReactionInput = Loose<Omit<Reaction, "message">> & { message?: Reaction["message"] | string };

export function updateReactionCache(target: CacheLike, reaction: ReactionInput): void {
  try {
    if (!reaction?.message) {
      console.warn("updateReactionCache: Invalid reaction data - missing message");
      return;
    }
    const messageId = idOf(reaction.message);
    if (!messageId) {
      console.warn("updateReactionCache: Invalid reaction data - no message ID");
      return;
    }
    if (!reaction.id) return;
    const cache = toCache(target);
    const id = String(reaction.id);
    const key = cache.identify({ __typename: "Message", id: messageId });
    if (!key) return;
    cache.modify({
      id: key,
      fields: {
        reactions: (value: unknown, { readField, toReference }) => {
          if (!Array.isArray(value)) return value;
          const list = value as ListEntry[];
          if (indexOfId(list, id, readField as ModifierTools["readField"]) !== -1) return value;
          const ref = referenceTo(toReference, "Reaction", id);
          return ref ? [...list, ref] : value;
        },
      },
    });
  } catch (error) {
    console.error("Error updating reaction cache:", error);
  }
}

export function updateVideocallCache(target: CacheLike, call: Loose<Videocall>): void {
  try {
    if (!call?.id) return;
    const cache = toCache(target);
    const id = String(call.id);
    if (Array.isArray(call.users) && call.users.length === 0) {
      removeEverywhere(cache, "getVideocalls", "Videocall", id);
      return;
    }
    modifyEntity(cache, "Videocall", call as AnyRecord);
    modifyListVariants(cache, "getVideocalls", (list, _args, tools) => {
      const ref = referenceTo(tools.toReference, "Videocall", id);
      return ref ? replaceOrInsert(list, ref, id, tools.readField, "start") : list;
    });
  } catch (error) {
    console.error("Error updating videocall cache:", error);
  }
}

export function updateGithubInstallationCache(
  target: CacheLike,
  installation: Loose<GithubInstallation>,
): void {
  try {
    if (!installation?.id) return;
    const cache = toCache(target);
    const id = String(installation.id);
    modifyEntity(cache, "GithubInstallation", installation as AnyRecord);
    modifyListVariants(cache, "getGithubInstallations", (list, _args, tools) => {
      const ref = referenceTo(tools.toReference, "GithubInstallation", id);
      return ref ? replaceOrInsert(list, ref, id, tools.readField, "start") : list;
    });
  } catch (error) {
    console.error("Error updating GitHub installation cache:", error);
  }
}

export function updateMessageAICache(
  target: CacheLike,
  message: Loose<MessageAi>,
  conversationId: string,
): void {
  try {
    const cache = toCache(target);
    if (message?.id) {
      const id = String(message.id);
      modifyListVariants(cache, "getAiMessages", (list, args, tools) => {
        if (args?.aiconversation !== conversationId) return list;
        if (indexOfId(list, id, tools.readField) !== -1) return list;
        const ref = tools.toReference(
          { ...message, __typename: "MessageAi", id } as StoreObject,
          true,
        );
        return ref ? [ref, ...list] : list;
      });
    }
    if (message?.createdAt) {
      let listed = false;
      modifyListVariants(cache, "getAiConversations", (list, _args, { readField }) => {
        if (indexOfId(list, conversationId, readField) !== -1) listed = true;
        return list;
      });
      const key = cache.identify({ __typename: "ConversationAi", id: conversationId });
      if (listed && key) {
        cache.modify({ id: key, fields: { lastMessage: () => message.createdAt } });
      }
    }
  } catch (error) {
    console.error("[SET_AI_MESSAGE] Error updating cache:", error);
  }
}
