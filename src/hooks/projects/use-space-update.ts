import { useApolloClient } from "@apollo/client/react";
import { useCallback, useState } from "react";

import { EDI_PROJECT } from "../../js/queries/projects";
import type { EdiProjectMutationVariables } from "../../js/queries/generated/graphql";
import { EventNames, track } from "../../utils/analytics";
import { mutateRecord, updateSpaceCache } from "../../utils/cache-utils";
import { trackedSpaceVariables } from "./tracked-variables";

/** Changes a space's name, logo or members; the answer replaces the cached record. */
export function useSpaceUpdate() {
  const client = useApolloClient();
  const [loading, setLoading] = useState(false);

  const ediProject = useCallback(
    async (variables: EdiProjectMutationVariables) => {
      setLoading(true);
      try {
        const project = await mutateRecord(client, EDI_PROJECT, {
          variables,
          rule: updateSpaceCache,
        });
        if (project) track(EventNames.SPACE_UPDATED, trackedSpaceVariables(variables));
        return project;
      } finally {
        setLoading(false);
      }
    },
    [client],
  );

  return { ediProject, loading };
}
