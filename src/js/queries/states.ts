// Task states: the columns of a project's board.
// The operations are written in states.graphql; the typed documents are generated from it.
export {
  GetStatesProjectDocument as GET_STATES_PROJECT,
  CreateStateDocument as CREATE_STATE,
  UpdateStateDocument as UPDATE_STATE,
  UpdateStatesDocument as UPDATE_STATES,
  DeleteStateDocument as DELETE_STATE,
} from "./generated/graphql";
