import { useApolloClient, useQuery } from "@apollo/client/react";
import { useMemo } from "react";

import { GET_TASK, GET_TASKS } from "../../js/queries/tasks";
import type { Task } from "../../js/types";
import { findTaskInCache } from "../../utils/cache-utils";
import { UNASSIGNED_LIST_ID } from "../../utils/board/quick-task";

export interface TaskDataOptions {
  projectId?: string;
  taskId?: string;
  listId?: string;
  forceTask?: boolean;
  skip?: boolean;
  skipTasks?: boolean;
}

/** Keeps the tasks of one list (sprint); "unassigned" keeps the tasks without a list. */
export function limitToList(tasks: readonly Task[], listId: string | undefined): Task[] {
  if (!listId) return tasks.slice();
  if (listId === UNASSIGNED_LIST_ID) return tasks.filter((task) => !task.sprint);
  return tasks.filter((task) => task.sprint?.id === listId);
}

/**
 * One project's task list (all the user's projects without a project), with one task and its
 * subtasks when a task id is given.
 */
export function useTaskData({
  projectId,
  taskId,
  listId,
  forceTask,
  skip,
  skipTasks,
}: TaskDataOptions = {}) {
  const client = useApolloClient();
  const cachedTask = useMemo(
    () => (taskId ? findTaskInCache(client, taskId) : null),
    [client, taskId],
  );
  const project = projectId ?? cachedTask?.project?.id ?? undefined;
  const {
    data: tasksData,
    loading: tasksLoading,
    error: tasksError,
    refetch: refetchTasks,
  } = useQuery(GET_TASKS, {
    variables: project ? { project } : {},
    skip: skipTasks ?? skip,
  });
  const { data: taskData } = useQuery(GET_TASK, {
    variables: { id: taskId ?? "" },
    skip: !forceTask || !!skip || !taskId,
  });

  const returned = tasksData?.getTasks;
  const tasks = useMemo(
    () =>
      limitToList(
        (returned ?? []).filter((task) => !!task.stateProject),
        listId,
      ),
    [returned, listId],
  );
  const subtasks = useMemo(
    () => (taskId ? (returned ?? []).filter((task) => task.parentTask?.id === taskId) : []),
    [returned, taskId],
  );
  const task =
    (taskId && tasks.find((candidate) => candidate.id === taskId)) ||
    cachedTask ||
    taskData?.getTask ||
    null;

  return { tasks, task, subtasks, tasksData, tasksLoading, tasksError, refetchTasks };
}
