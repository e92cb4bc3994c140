import { createContext, useContext } from "react";

import type { GroupKey, Project, StateType, Task } from "../../../../js/types";

/** What every card of one board reads instead of asking the cache itself. */
export interface TaskBoardContextValue {
  spacesMap: Map<string, Project>;
  subtasksMap: Map<string, Task[]>;
  projectStates: StateType[];
  /** The board's grouping and layout. */
  group: GroupKey;
  view: "board" | "list";
  /** True on the all-projects routes. */
  allProjects: boolean;
  /** The hidden-column key: the route's project, or "personal". */
  boardKey: string;
  /** The project new tasks go to. */
  projectId: string | undefined;
  listId: string | undefined;
  projects: Project[];
}

export const TaskBoardContext = createContext<TaskBoardContextValue | null>(null);

export function useTaskBoard(): TaskBoardContextValue {
  const value = useContext(TaskBoardContext);
  if (!value) throw new Error("useTaskBoard needs a TaskBoard above it.");
  return value;
}

/** Parent task id to its subtasks among the loaded tasks, in list order. */
export function subtasksByParent(tasks: readonly Task[]): Map<string, Task[]> {
  const map = new Map<string, Task[]>();
  for (const task of tasks) {
    const parent = task.parentTask?.id;
    if (!parent) continue;
    const list = map.get(parent) ?? [];
    list.push(task);
    map.set(parent, list);
  }
  return map;
}
