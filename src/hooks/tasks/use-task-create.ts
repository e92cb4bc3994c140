import { useApolloClient } from "@apollo/client/react";
import { useCallback } from "react";

import { SET_TASK } from "../../js/queries/tasks";
import type { SetTaskMutationVariables } from "../../js/queries/generated/graphql";
import { EventNames, track } from "../../utils/analytics";
import {
  findItemInCache,
  findProjectInCache,
  findStateProjectInCache,
  findTaskInCache,
  findUserInCache,
  mutateRecord,
  updateEventCache,
  updateTaskCache,
  type CacheLike,
} from "../../utils/cache-utils";
import { setTask as setTaskResult } from "../../utils/optimistic";

type Loose = Record<string, unknown>;

/** The new task's ids turned into cached records; it has no code until the service gives one. */
export function resolveCreateInputs(cache: CacheLike, variables: SetTaskMutationVariables): Loose {
  const users = [variables.users ?? []].flat().map((id) => {
    const user = findUserInCache(cache, id);
    return {
      __typename: "User",
      id,
      firstname: user?.firstname ?? null,
      lastname: user?.lastname ?? null,
      profileImg: user?.profileImg ?? null,
    };
  });
  const state = variables.stateProject
    ? findStateProjectInCache(cache, variables.stateProject)
    : null;
  return {
    ...variables,
    idCode: "N",
    users,
    stateProject: state ?? variables.stateProject ?? null,
    completedAt: state?.value === "Completed" ? new Date().toISOString() : null,
    project:
      (variables.project && findProjectInCache(cache, variables.project)) || variables.project,
    sprint:
      (variables.sprint && findItemInCache(cache, variables.sprint, "Tag")) || variables.sprint,
    parentTask:
      (variables.parentTask && findTaskInCache(cache, variables.parentTask)) ||
      variables.parentTask,
  };
}

/** Creates tasks (`SetTask`, optimistic under the client-made id). */
export function useTaskCreate() {
  const client = useApolloClient();
  const setTask = useCallback(
    async ({ variables }: { variables: SetTaskMutationVariables }) => {
      const record = await mutateRecord(client, SET_TASK, {
        variables,
        optimistic: setTaskResult(resolveCreateInputs(client, variables)),
        rule: (cache, task) => {
          updateTaskCache(cache, task);
          updateEventCache(cache, task);
        },
      });
      track(EventNames.TASK_CREATED, variables);
      return record;
    },
    [client],
  );
  return { setTask };
}
