// The cached state list of a project's board, the only list the state hooks write.
import type { ApolloCache } from "@apollo/client";

import { GET_STATES_PROJECT } from "../../js/queries/states";
import type { StateType } from "../../js/types";

/** Rewrites the cached `GetStatesProject` list of one project, when it is cached. */
export function writeProjectStates(
  cache: ApolloCache,
  projectId: string,
  change: (states: readonly StateType[]) => StateType[],
): void {
  cache.updateQuery({ query: GET_STATES_PROJECT, variables: { project: projectId } }, (data) =>
    data?.getStatesProject ? { getStatesProject: change(data.getStatesProject) } : data,
  );
}

/** The highest position among the states plus 1; 1 for a project without states. */
export function nextStatePosition(states: readonly Pick<StateType, "position">[]): number {
  return states.reduce((highest, state) => Math.max(highest, state.position ?? 0), 0) + 1;
}
