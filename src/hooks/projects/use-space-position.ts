import { useApolloClient } from "@apollo/client/react";
import { useCallback } from "react";

import { UPDATE_SPACE_POSITION } from "../../js/queries/projects";
import { updateSpacePositionCache } from "../../utils/cache-utils";

/**
 * Moves a space in the user's navigation list. The new position shows at once (the answer is a
 * bare true, so the optimistic layer only carries the position) and is withdrawn on a failure.
 */
export function useSpacePosition() {
  const client = useApolloClient();
  const updateSpacePosition = useCallback(
    (project: string, position: number) =>
      client.mutate({
        mutation: UPDATE_SPACE_POSITION,
        variables: { project, position },
        optimisticResponse: { updateSpacePosition: true },
        update: (cache, { data }) => {
          if (data?.updateSpacePosition) updateSpacePositionCache(cache, project, position);
        },
      }),
    [client],
  );
  return { updateSpacePosition };
}
