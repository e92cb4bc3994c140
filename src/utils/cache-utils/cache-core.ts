// Shared plumbing of the cache rules: argument parsing of stored root fields, references,
// entity modification limited to the fields an entity already holds.
import type { ApolloCache, Reference, StoreObject } from "@apollo/client";
import { ApolloClient, isReference } from "@apollo/client";

export type CacheLike = ApolloCache | ApolloClient;
export type Args = Record<string, unknown>;
export type ModifierTools = {
  readField: <V = unknown>(fieldName: string, from?: StoreObject | Reference) => V | undefined;
  toReference: (
    obj: StoreObject | string | Reference,
    mergeIntoStore?: boolean,
  ) => Reference | undefined;
  storeFieldName: string;
  fieldName: string;
};
export type ListEntry = Reference | StoreObject;

export function toCache(target: CacheLike): ApolloCache {
  return target instanceof ApolloClient ? target.cache : target;
}

/**
 * Arguments of a stored root field, read back from its store name, e.g.
 * `getFiles({"project":"p1"})`. Null when the name carries none or does not parse.
 */
export function parseStoreFieldArgs(storeFieldName: string, fieldName: string): Args | null {
  const prefix = `${fieldName}(`;
  if (!storeFieldName.startsWith(prefix) || !storeFieldName.endsWith(")")) return null;
  try {
    const parsed: unknown = JSON.parse(storeFieldName.slice(prefix.length, -1));
    return parsed && typeof parsed === "object" && !Array.isArray(parsed) ? (parsed as Args) : null;
  } catch {
    return null;
  }
}

/** True when the argument is present and not null. */
export function hasArg(args: Args | null, key: string): boolean {
  return !!args && args[key] !== undefined && args[key] !== null;
}

/** Id of a nested value given as an id string, a record or a reference. */
export function idOf(value: unknown, readField?: ModifierTools["readField"]): string | null {
  if (typeof value === "string") return value;
  if (!value || typeof value !== "object") return null;
  if (isReference(value)) {
    const id = readField?.("id", value);
    if (typeof id === "string") return id;
    const ref = value.__ref;
    const colon = ref.indexOf(":");
    return colon === -1 ? null : ref.slice(colon + 1);
  }
  const id = (value as { id?: unknown }).id;
  return typeof id === "string" ? id : typeof id === "number" ? String(id) : null;
}

export function entryId(entry: unknown, readField: ModifierTools["readField"]): string | null {
  if (isReference(entry)) return idOf(readField("id", entry) ?? entry, readField);
  return idOf(entry);
}

// Type names of nested records by field, for records that arrive without `__typename`.
const NESTED_TYPENAMES: Record<string, string> = {
  users: "User",
  followers: "User",
  author: "User",
  user: "User",
  usersInvited: "User",
  usersAccepted: "User",
  usersRejected: "User",
  videousers: "User",
  live: "User",
  project: "Project",
  stateProject: "StateProject",
  tags: "Tag",
  sprint: "Tag",
  parentTask: "Task",
  task: "Task",
  files: "File",
  file: "File",
  folder: "Folder",
  upfolder: "Folder",
  privat: "Privat",
  meetingroom: "Meetingroom",
  meet: "Meetingroom",
  trackingTimes: "TrackingTime",
  reactions: "Reaction",
  entities: "Entity",
  githubLinks: "GithubLink",
};

function isRecordWithId(value: unknown): value is { id: string | number; __typename?: string } {
  return (
    !!value &&
    typeof value === "object" &&
    !isReference(value) &&
    (value as { id?: unknown }).id !== undefined &&
    (value as { id?: unknown }).id !== null
  );
}

/**
 * The value to store for one field: nested records with an id become references to their
 * entities (created when missing); lists become new arrays; everything else is kept.
 */
export function toStoreValue(
  fieldName: string,
  value: unknown,
  toReference: ModifierTools["toReference"],
): unknown {
  if (Array.isArray(value)) return value.map((item) => toStoreValue(fieldName, item, toReference));
  if (isRecordWithId(value)) {
    const typename = value.__typename ?? NESTED_TYPENAMES[fieldName];
    if (!typename) return value;
    return toReference({ __typename: typename, id: String(value.id) }, true) ?? value;
  }
  return value;
}

/**
 * Sets the given fields on the entity, only where the entity already holds them. `id`,
 * `__typename` and the removal marker are never written.
 */
export function modifyEntity(
  cache: ApolloCache,
  typename: string,
  record: Record<string, unknown>,
  overrides: Record<string, unknown> = {},
): boolean {
  const id = cache.identify({ __typename: typename, id: String(record.id) });
  if (!id) return false;
  const patch: Record<string, unknown> = { ...record, ...overrides };
  delete patch.id;
  delete patch.__typename;
  delete patch.delete;
  return cache.modify({
    id,
    fields: (value, { fieldName, toReference }) =>
      Object.prototype.hasOwnProperty.call(patch, fieldName) && patch[fieldName] !== undefined
        ? (toStoreValue(fieldName, patch[fieldName], toReference) as typeof value)
        : value,
  });
}

/** A reference to the entity, merging the type name and id into the store when missing. */
export function referenceTo(
  toReference: ModifierTools["toReference"],
  typename: string,
  id: string,
): Reference | undefined {
  return toReference({ __typename: typename, id }, true);
}

/**
 * Visits every stored variant of a root field with its parsed arguments. A field that is not
 * cached is never created; a cached value that is not a list is left as it is.
 */
export function modifyListVariants(
  cache: ApolloCache,
  fieldName: string,
  update: (
    list: readonly ListEntry[],
    args: Args | null,
    tools: ModifierTools,
  ) => readonly ListEntry[],
): void {
  cache.modify({
    fields: {
      [fieldName]: (value: unknown, details) => {
        if (!Array.isArray(value)) return value;
        const tools: ModifierTools = {
          readField: details.readField as ModifierTools["readField"],
          toReference: details.toReference,
          storeFieldName: details.storeFieldName,
          fieldName: details.fieldName,
        };
        return update(
          value as ListEntry[],
          parseStoreFieldArgs(details.storeFieldName, fieldName),
          tools,
        );
      },
    },
  });
}

/** Finds one entity in cached lists; made once per rule run, used on every visited list. */
export interface EntityLocator {
  /** Whether the entry is the entity. */
  is(entry: ListEntry, readField: ModifierTools["readField"]): boolean;
  /** The position of the entity's first entry in the list, -1 when it holds none. */
  indexIn(list: readonly ListEntry[], readField: ModifierTools["readField"]): number;
}

/** The positions of a stored list's references of one type, by store key. */
interface KeyIndex {
  prefix: string;
  byKey: Map<string, number>;
  /** Positions of entries that are not references of that type: these need their id read. */
  others: number[];
}

// Stored lists are never changed in place (a change stores a new array), so an index made for
// one array stays true for as long as that array is stored, and goes with it.
const keyIndexes = new WeakMap<readonly ListEntry[], KeyIndex>();

function keyIndexOf(list: readonly ListEntry[], prefix: string): KeyIndex {
  const known = keyIndexes.get(list);
  if (known?.prefix === prefix) return known;
  const index: KeyIndex = { prefix, byKey: new Map(), others: [] };
  list.forEach((entry, position) => {
    if (!isReference(entry) || !entry.__ref.startsWith(prefix)) index.others.push(position);
    else if (!index.byKey.has(entry.__ref)) index.byKey.set(entry.__ref, position);
  });
  keyIndexes.set(list, index);
  return index;
}

/**
 * A locator that tells the entity's references by their store key. Reading a field through the
 * cache costs far more than comparing a string, and a rule visits every entry of every cached
 * variant; references of another type and plain records still have their id read.
 */
export function locateEntity(cache: ApolloCache, typename: string, id: string): EntityLocator {
  const key = cache.identify({ __typename: typename, id });
  const prefix = `${typename}:`;
  const keyed = !!key && key.startsWith(prefix);
  return {
    is(entry, readField) {
      if (keyed && isReference(entry) && entry.__ref.startsWith(prefix)) {
        // Another key of the same type is another entity of that type.
        return entry.__ref === key;
      }
      return entryId(entry, readField) === id;
    },
    indexIn(list, readField) {
      if (!keyed) return indexOfId(list, id, readField);
      const { byKey, others } = keyIndexOf(list, prefix);
      const byReference = byKey.get(key) ?? -1;
      for (const position of others) {
        if (byReference !== -1 && position > byReference) break;
        if (entryId(list[position], readField) === id) return position;
      }
      return byReference;
    },
  };
}

export function indexOfId(
  list: readonly ListEntry[],
  id: string,
  readField: ModifierTools["readField"],
): number {
  return list.findIndex((entry) => entryId(entry, readField) === id);
}

/** Puts the reference in place of the entry with the same id, or inserts it. */
export function replaceOrInsert(
  list: readonly ListEntry[],
  ref: ListEntry,
  id: string,
  readField: ModifierTools["readField"],
  at: "start" | "end",
): ListEntry[] {
  const index = indexOfId(list, id, readField);
  if (index !== -1) {
    const next = list.slice();
    next[index] = ref;
    return next;
  }
  return at === "start" ? [ref, ...list] : [...list, ref];
}

export function withoutId(
  list: readonly ListEntry[],
  id: string,
  readField: ModifierTools["readField"],
): ListEntry[] {
  return list.filter((entry) => entryId(entry, readField) !== id);
}

export function isMarkedForRemoval(record: unknown): boolean {
  return !!record && typeof record === "object" && (record as { delete?: unknown }).delete === true;
}
