// Removal rules: drop records from every cached variant of a root field, evict entities.
import type { ApolloCache } from "@apollo/client";
import { isReference } from "@apollo/client";

import {
  type CacheLike,
  type ListEntry,
  entryId,
  idOf,
  modifyListVariants,
  toCache,
} from "./cache-core";

function evict(cache: ApolloCache, typename: string | undefined, id: string): void {
  if (!typename) return;
  const key = cache.identify({ __typename: typename, id });
  if (key) cache.evict({ id: key });
}

export function removeItemFromCache(
  target: CacheLike,
  id: string,
  fieldName: string,
  typename?: string,
): void {
  try {
    const cache = toCache(target);
    const wanted = String(id);
    modifyListVariants(cache, fieldName, (list, _args, { readField }) =>
      list.some((entry) => entryId(entry, readField) === wanted)
        ? list.filter((entry) => entryId(entry, readField) !== wanted)
        : list,
    );
    evict(cache, typename, wanted);
    cache.gc();
  } catch (error) {
    console.error(`Error removing ${id} from ${fieldName}:`, error);
  }
}

export function removeMultipleItemsFromCache(
  target: CacheLike,
  ids: readonly (string | number)[],
  fieldName: string,
  typename?: string,
): void {
  if (!ids.length) return;
  try {
    const cache = toCache(target);
    const wanted = new Set(ids.map(String));
    modifyListVariants(cache, fieldName, (list, _args, { readField }) => {
      const next = list.filter((entry) => !wanted.has(entryId(entry, readField) ?? ""));
      return next.length === list.length ? list : next;
    });
    for (const id of wanted) evict(cache, typename, id);
    cache.gc();
  } catch (error) {
    console.error(`Error removing multiple items from ${fieldName}:`, error);
  }
}

const fixedRemoval = (fieldName: string, typename: string) => (target: CacheLike, id: string) =>
  removeItemFromCache(target, id, fieldName, typename);
const fixedMultipleRemoval =
  (fieldName: string, typename: string) => (target: CacheLike, ids: readonly (string | number)[]) =>
    removeMultipleItemsFromCache(target, ids, fieldName, typename);

export const removeFileFromCache = fixedRemoval("getFiles", "File");
export const removeMessageFromCache = fixedRemoval("getMessages", "Message");
export const removeNotificationFromCache = fixedRemoval("getNotifications", "Notification");
export const removeDocFromCache = fixedRemoval("getWalls", "Wall");
export const removeEventFromCache = fixedRemoval("getEvents", "Event");
export const removeAiMessageFromCache = fixedRemoval("getAiMessages", "MessageAi");
export const removeAiConversationFromCache = fixedRemoval("getAiConversations", "ConversationAi");
export const removeFolderFromCache = fixedRemoval("getFolders", "Folder");
export const removeProjectFromCache = fixedRemoval("getProjects", "Project");
export const removeTagFromCache = fixedRemoval("getTags", "Tag");
// The service names the task state `StateProject`; lookups use the same name.
export const removeStateFromCache = fixedRemoval("getStatesProject", "StateProject");
export function removeTaskFromCache(target: CacheLike, id: string): void {
  removeItemFromCache(target, id, "getTasks", "Task");
  detachSubtasks(target, [id]);
}
export const removeMultipleFilesFromCache = fixedMultipleRemoval("getFiles", "File");
export function removeMultipleTasksFromCache(
  target: CacheLike,
  ids: readonly (string | number)[],
): void {
  removeMultipleItemsFromCache(target, ids, "getTasks", "Task");
  detachSubtasks(target, ids.map(String));
}

/**
 * Subtasks that stay cached after their parent was evicted would hold a dangling `parentTask`
 * reference, which leaves every list that selects it unreadable; they become top-level tasks,
 * as the service leaves them.
 */
function detachSubtasks(target: CacheLike, parentIds: readonly string[]): void {
  if (!parentIds.length) return;
  try {
    const cache = toCache(target);
    const parentKeys = new Set(parentIds.map((id) => cache.identify({ __typename: "Task", id })));
    const store = cache.extract() as Record<string, { parentTask?: unknown } | undefined>;
    for (const [key, entity] of Object.entries(store)) {
      const parent = entity?.parentTask;
      if (!isReference(parent) || !parentKeys.has(parent.__ref)) continue;
      cache.modify({ id: key, fields: { parentTask: () => null } });
    }
  } catch (error) {
    console.error("Error detaching subtasks from cache:", error);
  }
}
export const removeMultipleMessagesFromCache = fixedMultipleRemoval("getMessages", "Message");

/** Drops the task and its direct subtasks from every board list; evicts only the task itself. */
export function removeTaskWithSubtasksFromCache(target: CacheLike, taskId: string): void {
  try {
    const cache = toCache(target);
    modifyListVariants(cache, "getTasks", (list, _args, { readField }) => {
      const next = list.filter((entry) => {
        if (entryId(entry, readField) === taskId) return false;
        let parent: unknown;
        try {
          parent = isReference(entry) ? readField("parentTask", entry) : entry.parentTask;
        } catch {
          parent = null;
        }
        return idOf(parent, readField) !== taskId;
      });
      return next.length === list.length ? list : next;
    });
    evict(cache, "Task", taskId);
    cache.gc();
  } catch (error) {
    console.error(`Error removing ${taskId} from getTasks:`, error);
  }
  // Subtasks still cached elsewhere (a task's own subtask list) lose their parent.
  detachSubtasks(target, [taskId]);
}

function locationOf(entry: ListEntry, readField: (f: string, from?: ListEntry) => unknown) {
  return isReference(entry) ? readField("location", entry) : entry.location;
}

/** Drops the task's deadline entry from every agenda list of task deadlines. */
export function removeTaskEventFromCache(target: CacheLike, taskId: string): void {
  try {
    const cache = toCache(target);
    modifyListVariants(cache, "getEventsTasks", (list, _args, { readField }) => {
      const next = list.filter(
        (entry) =>
          locationOf(entry, readField as (f: string, from?: ListEntry) => unknown) !== taskId,
      );
      return next.length === list.length ? list : next;
    });
  } catch (error) {
    console.error(`Error removing ${taskId} from getEventsTasks:`, error);
  }
}

export function removeReactionCache(target: CacheLike, reactionId: string): void {
  if (!reactionId) {
    console.warn("removeReactionCache: Invalid reaction ID");
    return;
  }
  try {
    const cache = toCache(target);
    const messageKeys = new Set<string>();
    modifyListVariants(cache, "getMessages", (list) => {
      for (const entry of list) if (isReference(entry)) messageKeys.add(entry.__ref);
      return list;
    });
    for (const id of messageKeys) {
      cache.modify({
        id,
        fields: {
          reactions: (value: unknown, { readField }) =>
            Array.isArray(value)
              ? value.filter((r: ListEntry) => entryId(r, readField as never) !== reactionId)
              : value,
        },
      });
    }
    evict(cache, "Reaction", reactionId);
    cache.gc();
  } catch (error) {
    console.error("Error removing reaction from cache:", error);
  }
}
