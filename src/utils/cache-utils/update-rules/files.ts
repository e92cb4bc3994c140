// File, document and folder rules: each list variant holds the records of its scope.
import { isReference } from "@apollo/client";

import type { File, FolderType, WallType } from "../../../js/types";
import {
  type Args,
  type CacheLike,
  type ModifierTools,
  entryId,
  hasArg,
  isMarkedForRemoval,
  modifyEntity,
  modifyListVariants,
  referenceTo,
  toCache,
} from "../cache-core";
import {
  type AnyRecord,
  type Loose,
  fieldOf,
  nestedId,
  reconcileMembership,
  removeEverywhere,
} from "./shared";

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
