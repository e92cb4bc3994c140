// The variables of a task created from the foot of a board column.
import type { GroupKey, StateType } from "../../js/types";
import { findHighestPosition } from "../helpers/sorting";
import type { BoardColumn } from "./build-columns";

/** The list id that stands for "tasks without a list". */
export const UNASSIGNED_LIST_ID = "unassigned";

export interface QuickTaskContext {
  /** The board's grouping. */
  group: GroupKey;
  /** The column the task is created in. */
  column: BoardColumn;
  /** The states of the board's project, in column order. */
  projectStates: readonly Pick<StateType, "id">[];
  /** The project the task belongs to: the route's, or the personal one on all-projects routes. */
  projectId: string | undefined;
  /** The route's list id, if any. */
  listId: string | undefined;
  currentUserId: string | undefined;
}

export interface QuickTaskVariables {
  id: string;
  name: string;
  stateProject: string | undefined;
  positionSection: number;
  positionDuedate: number;
  positionAsignee: number;
  deadline: string | null;
  sprint?: string;
  project: string | undefined;
  length: { hours: number; days: number; weeks: number };
  users: string[];
  color: string;
}

/**
 * The `SetTask` variables of a quick task, placed last in its column in all three groupings.
 * @param name the name as typed (the caller refuses a blank one)
 * @param id a new client-made id
 * @param color the task's colour
 */
export function quickTaskVariables(
  name: string,
  id: string,
  color: string,
  { group, column, projectStates, projectId, listId, currentUserId }: QuickTaskContext,
): QuickTaskVariables {
  const next = (field: string) => findHighestPosition(column.tasks, field) + 1;
  const users =
    group === "assignee" ? [...(column.ids ?? [])] : currentUserId ? [currentUserId] : [];
  return {
    id,
    name,
    stateProject: group === "section" ? column.id : projectStates[0]?.id,
    positionSection: next("positionSection"),
    positionDuedate: next("positionDuedate"),
    positionAsignee: next("positionAsignee"),
    deadline: group === "duedate" ? (column.date ?? null) : null,
    ...(listId && listId !== UNASSIGNED_LIST_ID ? { sprint: listId } : {}),
    project: projectId,
    length: { hours: 0, days: 0, weeks: 0 },
    users,
    color,
  };
}
