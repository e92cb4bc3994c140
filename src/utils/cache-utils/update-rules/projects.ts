// Project (space) and tag rules.

import type { Project, Tag } from "../../../js/types";
import {
  type CacheLike,
  indexOfId,
  modifyEntity,
  modifyListVariants,
  referenceTo,
  toCache,
} from "../cache-core";
import { type AnyRecord, type Loose, upsertIntoLists } from "./shared";

export function updateSpaceCache(target: CacheLike, project: Loose<Project>): void {
  try {
    if (!project?.id) return;
    const cache = toCache(target);
    upsertIntoLists(cache, "getProjects", "Project", project as AnyRecord);
  } catch (error) {
    console.error("Error updating project cache:", error);
  }
}

/**
 * A space moved in the navigation list: only its own `position` changes, and every cached
 * `getProjects` list re-sorts from the entity. A missing position stays missing (unplaced).
 */
export function updateSpacePositionCache(
  target: CacheLike,
  projectId: string,
  position: number,
): void {
  try {
    modifyEntity(toCache(target), "Project", { id: projectId, position });
  } catch (error) {
    console.error("Error updating project cache:", error);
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
