// What the update rules share: the loose record they accept, nested reads that fall back to the
// cached entity, removal from every list, and membership reconciliation of list variants.
import type { ApolloCache } from "@apollo/client";

import {
  type Args,
  type ModifierTools,
  idOf,
  indexOfId,
  modifyEntity,
  modifyListVariants,
  referenceTo,
  replaceOrInsert,
  withoutId,
} from "../cache-core";

/** A record as rules receive it: any field may be missing or null; `delete` marks a removal. */
export type Loose<T> = { [K in keyof T]?: T[K] | null } & { delete?: boolean };
export type AnyRecord = Record<string, unknown>;

export function removeEverywhere(
  cache: ApolloCache,
  fieldName: string,
  typename: string,
  id: string,
) {
  modifyListVariants(cache, fieldName, (list, _args, { readField }) =>
    indexOfId(list, id, readField) === -1 ? list : withoutId(list, id, readField),
  );
  const key = cache.identify({ __typename: typename, id });
  if (key) cache.evict({ id: key });
  cache.gc();
}

/** Reads a nested field of the given record, else of the cached entity. */
export function fieldOf(
  record: AnyRecord,
  key: string,
  typename: string,
  tools: ModifierTools,
): unknown {
  if (Object.prototype.hasOwnProperty.call(record, key)) return record[key];
  const ref = tools.toReference({ __typename: typename, id: String(record.id) });
  return ref ? tools.readField(key, ref) : undefined;
}

export function nestedId(record: AnyRecord, key: string, typename: string, tools: ModifierTools) {
  return idOf(fieldOf(record, key, typename, tools), tools.readField);
}

/**
 * Membership reconciliation: `belongs` says whether the variant should hold the record
 * (undefined = unknown, the list keeps what it has). A record that stays keeps its position.
 */
export function reconcileMembership(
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

/**
 * Writes the record's entity and puts it first in every cached variant of the list, or refreshes
 * it where the variant already holds it.
 */
export function upsertIntoLists(
  cache: ApolloCache,
  fieldName: string,
  typename: string,
  record: AnyRecord,
) {
  const id = String(record.id);
  modifyEntity(cache, typename, record);
  modifyListVariants(cache, fieldName, (list, _args, tools) => {
    const ref = referenceTo(tools.toReference, typename, id);
    return ref ? replaceOrInsert(list, ref, id, tools.readField, "start") : list;
  });
}
