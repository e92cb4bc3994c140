// The agenda rule: events, and task deadlines as agenda entries.
import type { StoreObject } from "@apollo/client";
import { isReference } from "@apollo/client";

import type { EventCalendar, EventType, Task } from "../../../js/types";
import {
  type CacheLike,
  idOf,
  indexOfId,
  modifyEntity,
  modifyListVariants,
  referenceTo,
  toCache,
} from "../cache-core";
import { type AnyRecord, type Loose } from "./shared";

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
