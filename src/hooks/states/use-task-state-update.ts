import { useMutation } from "@apollo/client/react";
import { useCallback } from "react";

import { UPDATE_STATE, UPDATE_STATES } from "../../js/queries/states";
import type { UpdateStateMutationVariables } from "../../js/queries/generated/graphql";
import { useParams } from "../../routes/use-route-params";
import { writeProjectStates } from "./state-cache";

/** Renames, recolours and reorders board columns; a changed state shows once answered. */
export function useTaskStateUpdate() {
  const { project } = useParams();
  const [update] = useMutation(UPDATE_STATE);
  const [updatePositions] = useMutation(UPDATE_STATES);

  const updateState = useCallback(
    async (variables: UpdateStateMutationVariables) =>
      update({
        variables,
        update: (cache, { data }) => {
          const state = data?.updateState;
          if (!state || !project) return;
          writeProjectStates(cache, project, (states) =>
            states.map((entry) => (entry.id === state.id ? state : entry)),
          );
        },
      }),
    [update, project],
  );

  const updateTaskStatesPositions = useCallback(
    async (ids: string[], positions: number[]) =>
      updatePositions({ variables: { ids, positions } }),
    [updatePositions],
  );

  return { updateState, updateTaskStatesPositions };
}
