import { useQuery } from "@apollo/client/react";
import { startTransition, useCallback, useEffect, useMemo, useRef, useState } from "react";

import { GET_STATES_PROJECT } from "../../js/queries/states";
import type { FilterType, StateType } from "../../js/types";
import { useParams } from "../../routes/use-route-params";
import type { BoardColumn, BoardRoute } from "../../utils/board/build-columns";
import { startRebuild } from "../../utils/board/schedule-rebuild";
import { useTaskData } from "./use-task-data";

const NO_STATES: StateType[] = [];
const SECTION_ONLY: Partial<FilterType> = { group: "section" };

/** The list id of the route, on the task view of one list. */
export function useRouteListId(): string | undefined {
  const { category, id } = useParams();
  return category === "tasks" ? id : undefined;
}

/**
 * The board's columns, rebuilt from the route's tasks and the project's states whenever either
 * or the display settings change.
 * @param filters the display settings; only the grouping is assumed when absent
 * @param projectId whose states to use; the route's project otherwise
 */
export function useTaskStatesData(filters: Partial<FilterType> = SECTION_ONLY, projectId?: string) {
  const { project, category } = useParams();
  const listId = useRouteListId();
  const { tasks, tasksLoading, tasksError, refetchTasks } = useTaskData({
    projectId: project,
    listId,
  });
  const statesProject = projectId ?? project;
  const {
    data: statesData,
    loading: statesLoading,
    error: statesError,
    refetch: refetchStates,
  } = useQuery(GET_STATES_PROJECT, {
    variables: { project: statesProject },
    skip: !statesProject,
  });
  const projectStates = statesData?.getStatesProject ?? NO_STATES;

  // The columns remember which project they were built for, so a project change hides them.
  const [board, setBoard] = useState<{ key: string; columns: BoardColumn[] } | null>(null);
  const boardKey = project ?? "";
  const hasColumns = useRef(false);
  const route = useMemo<BoardRoute>(() => ({ projectId: project, category }), [project, category]);

  useEffect(() => {
    if (tasksLoading) return;
    const first = !hasColumns.current;
    return startRebuild({
      inputs: { tasks, states: projectStates, filters, route },
      first,
      apply: (columns) => {
        hasColumns.current = true;
        const next = { key: boardKey, columns };
        // The first build may wait for user input; later ones (after a drop) show at once.
        if (first) startTransition(() => setBoard(next));
        else setBoard(next);
      },
    });
  }, [tasks, tasksLoading, filters, projectStates, route, boardKey]);

  const setStates = useCallback(
    (columns: BoardColumn[]) => setBoard({ key: boardKey, columns }),
    [boardKey],
  );
  const refetch = useCallback(async () => {
    await Promise.all([refetchTasks(), statesProject ? refetchStates() : null]);
  }, [refetchTasks, refetchStates, statesProject]);

  const current = board?.key === boardKey ? board.columns : null;
  return {
    states: current ?? [],
    /** False until columns exist for the route's project. */
    built: current !== null,
    tasks,
    projectStates,
    loading: tasksLoading || statesLoading,
    error: tasksError ?? statesError,
    refetch,
    setStates,
  };
}
