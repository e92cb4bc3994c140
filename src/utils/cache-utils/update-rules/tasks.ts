// The task rule: a task in every board (project list) that should hold it, and its detail.
import { isReference } from "@apollo/client";

import type { Task } from "../../../js/types";
import {
  type CacheLike,
  hasArg,
  idOf,
  isMarkedForRemoval,
  locateEntity,
  modifyEntity,
  modifyListVariants,
  parseStoreFieldArgs,
  referenceTo,
  toCache,
} from "../cache-core";
import { type AnyRecord, type Loose, fieldOf, removeEverywhere } from "./shared";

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
          const args = parseStoreFieldArgs(storeFieldName, "getTask");
          if (args?.id !== id) return value;
          return referenceTo(toReference, "Task", id) ?? value;
        },
      },
    });
  } catch (error) {
    console.error("Error updating task cache:", error);
  }
}
