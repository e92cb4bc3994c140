import type { DropResult } from "@hello-pangea/dnd";
import { useApolloClient } from "@apollo/client/react";
import { useCallback, useEffect, useRef } from "react";

import type { FilterType } from "../../js/types";
import { useParams } from "../../routes/use-route-params";
import type { BoardColumn } from "../../utils/board/build-columns";
import { decideDrop } from "../../utils/board/drop-decisions";
import { writeProjectStates } from "../states/state-cache";
import { useTaskStateUpdate } from "../states/use-task-state-update";
import { useTaskUpdate } from "./use-task-update";

/**
 * The board's drop handler. It decides from the columns as last shown, shows the result at
 * once and then sends it; a refused card move snaps back when its optimistic layer is dropped.
 */
export function useTaskDragging(
  filters: Partial<FilterType>,
  states: BoardColumn[],
  setStates: (columns: BoardColumn[]) => void,
) {
  const client = useApolloClient();
  const { project } = useParams();
  const { updateTaskStatesPositions } = useTaskStateUpdate();
  const { updateTask } = useTaskUpdate();
  const latest = useRef(states);
  useEffect(() => {
    latest.current = states;
  }, [states]);

  const handleDragEnd = useCallback(
    (result: DropResult) => {
      const decision = decideDrop(result, latest.current, filters.group, new Date());
      if (decision.kind === "none") return;
      latest.current = decision.columns;
      setStates(decision.columns);
      if (decision.kind === "columns") {
        if (project) {
          const positionOf = new Map(decision.ids.map((id, i) => [id, decision.positions[i]]));
          writeProjectStates(client.cache, project, (cached) =>
            cached
              .filter((state) => positionOf.has(state.id))
              .map((state) => ({ ...state, position: positionOf.get(state.id) ?? state.position }))
              .sort((a, b) => (a.position ?? 0) - (b.position ?? 0)),
          );
        }
        // The transport shows the service's refusal; the new order stays until the next load.
        updateTaskStatesPositions(decision.ids, decision.positions).catch(() => undefined);
        return;
      }
      updateTask({ variables: decision.variables }).catch(() => undefined);
    },
    [client, project, filters.group, setStates, updateTaskStatesPositions, updateTask],
  );

  return { handleDragEnd };
}
