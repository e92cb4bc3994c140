import { useApolloClient } from "@apollo/client/react";
import { useCallback, useState } from "react";

import { SET_PROJECT } from "../../js/queries/projects";
import type { SetProjectMutationVariables } from "../../js/queries/generated/graphql";
import { EventNames, track } from "../../utils/analytics";
import { mutateRecord, updateSpaceCache } from "../../utils/cache-utils";
import { trackedSpaceVariables } from "./tracked-variables";

/**
 * Creates a space. The answer goes to the head of the cached list; there is no optimistic
 * record, since the service makes the id, the default states and the invitations.
 */
export function useSpaceCreate() {
  const client = useApolloClient();
  const [loading, setLoading] = useState(false);

  const setProject = useCallback(
    async (variables: SetProjectMutationVariables) => {
      setLoading(true);
      try {
        const project = await mutateRecord(client, SET_PROJECT, {
          variables,
          rule: updateSpaceCache,
        });
        if (project) track(EventNames.SPACE_CREATED, trackedSpaceVariables(variables));
        return project;
      } finally {
        setLoading(false);
      }
    },
    [client],
  );

  return { setProject, loading };
}
