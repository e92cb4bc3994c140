// Calls in a conversation scope.
// The operations are written in calls.graphql; the typed documents are generated from it.
export {
  GetVideocallsDocument as GET_VIDEOCALLS,
  JoinVideocallDocument as JOIN_VIDEOCALL,
  LeaveVideocallDocument as LEAVE_VIDEOCALL,
  SubVideocallDocument as SUB_VIDEOCALL,
} from "./generated/graphql";
