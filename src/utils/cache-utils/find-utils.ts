// Lookups: read one record back out of the normalized store with its references resolved.
// Each takes a snapshot of the whole store: fine for single lookups, not for loops.
import type { ApolloClient } from "@apollo/client";
import { isReference } from "@apollo/client";

import { GET_WALL } from "../../js/queries";
import type {
  EventType,
  File,
  FolderType,
  Project,
  StateType,
  Tag,
  Task,
  User,
  Videocall,
  WallType,
} from "../../js/types";
import { type CacheLike, toCache } from "./cache-core";

type StoreRecord = Record<string, unknown>;
type Snapshot = Record<string, StoreRecord | undefined>;

const LIST_FIELDS = [
  "users",
  "files",
  "tags",
  "subtasks",
  "messages",
  "followers",
  "trackingTimes",
];
const SINGLE_FIELDS = [
  "project",
  "sprint",
  "stateProject",
  "parentTask",
  "folder",
  "author",
  "state",
  "wall",
  "length",
  "user",
];
const TRACKING_USER_FIELDS = ["__typename", "id", "firstname", "lastname", "profileImg"];

function resolveRecord(record: StoreRecord, store: Snapshot, visited: Set<string>): StoreRecord {
  const copy: StoreRecord = { ...record };
  for (const field of LIST_FIELDS) {
    const value = copy[field];
    if (!Array.isArray(value) || !value.some((item) => isReference(item))) continue;
    copy[field] = value.flatMap((item) => {
      if (!isReference(item)) return [item];
      const entity = store[item.__ref];
      return entity ? [resolveNested(item.__ref, entity, store, visited)] : [];
    });
  }
  for (const field of SINGLE_FIELDS) {
    const value = copy[field];
    if (isReference(value)) {
      const entity = store[value.__ref];
      if (entity) copy[field] = resolveNested(value.__ref, entity, store, visited);
    }
  }
  if (copy.__typename === "TrackingTime" && copy.user && typeof copy.user === "object") {
    const user = copy.user as StoreRecord;
    copy.user = Object.fromEntries(
      TRACKING_USER_FIELDS.filter((k) => k in user).map((k) => [k, user[k]]),
    );
  }
  return copy;
}

// Every branch carries the keys it has passed; meeting one again ends the recursion there.
function resolveNested(key: string, entity: StoreRecord, store: Snapshot, visited: Set<string>) {
  if (visited.has(key)) return { ...entity };
  return resolveRecord(entity, store, new Set(visited).add(key));
}

export function findItemInCache<T = StoreRecord>(
  target: CacheLike,
  id: string | null | undefined,
  typename?: string,
): T | null {
  if (!id) return null;
  try {
    const cache = toCache(target);
    const store = cache.extract() as Snapshot;
    if (typename) {
      const key = cache.identify({ __typename: typename, id }) ?? `${typename}:${id}`;
      const direct = store[key];
      if (direct) return resolveNested(key, direct, store, new Set()) as T;
    }
    for (const [key, entity] of Object.entries(store)) {
      if (!entity || (typename && !key.includes(typename))) continue;
      if (entity.id === id) return resolveNested(key, entity, store, new Set()) as T;
    }
    return null;
  } catch (error) {
    console.error("Error finding item in cache:", error);
    return null;
  }
}

export const findIdInCache = (target: CacheLike, id: string | null | undefined) =>
  findItemInCache(target, id);
export const findUserInCache = (target: CacheLike, id: string | null | undefined) =>
  findItemInCache<User>(target, id, "User");
export const findProjectInCache = (target: CacheLike, id: string | null | undefined) =>
  findItemInCache<Project>(target, id, "Project");
export const findTaskInCache = (target: CacheLike, id: string | null | undefined) =>
  findItemInCache<Task>(target, id, "Task");
export const findFileInCache = (target: CacheLike, id: string | null | undefined) =>
  findItemInCache<File>(target, id, "File");
export const findDocInCache = (target: CacheLike, id: string | null | undefined) =>
  findItemInCache<WallType>(target, id, "Wall");
export const findStateProjectInCache = (target: CacheLike, id: string | null | undefined) =>
  findItemInCache<StateType>(target, id, "StateProject");
export const findTagInCache = (target: CacheLike, id: string | null | undefined) =>
  findItemInCache<Tag>(target, id, "Tag");
export const findFolderInCache = (target: CacheLike, id: string | null | undefined) =>
  findItemInCache<FolderType>(target, id, "Folder");
export const findEventInCache = (target: CacheLike, id: string | null | undefined) =>
  findItemInCache<EventType>(target, id, "Event");
export const findVideocallInCache = (target: CacheLike, id: string | null | undefined) =>
  findItemInCache<Videocall>(target, id, "Videocall");

export function findSprintInCache(target: CacheLike, id: string | null | undefined): Tag | null {
  const tag = findTagInCache(target, id);
  return tag?.isSprint === true ? tag : null;
}

/** The document from the cache, else (unless `onlyCache`) from the service. */
export async function findDocInCacheOrNot(
  client: ApolloClient,
  id: string,
  onlyCache = true,
): Promise<WallType | null> {
  const cached = findDocInCache(client, id);
  if (cached || onlyCache) return cached;
  try {
    const { data } = await client.query({
      query: GET_WALL,
      variables: { id },
    });
    return data?.getWall ?? null;
  } catch (error) {
    console.error("Error querying GET_WALL:", error);
    return null;
  }
}
