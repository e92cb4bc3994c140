// Calls in a conversation scope.
import { gql } from "@apollo/client";

import { videocallData } from "./selection-sets";

export const GET_VIDEOCALLS = gql`
  query GetVideocalls {
    getVideocalls {
      ${videocallData}
    }
  }
`;

export const JOIN_VIDEOCALL = gql`
  mutation JoinVideocall(
    $privat: ID
    $project: ID
    $task: ID
    $meetingroom: ID
    $videocall: ID
    $externalUserName: String
  ) {
    joinVideocall(
      privat: $privat
      project: $project
      task: $task
      meetingroom: $meetingroom
      videocall: $videocall
      externalUserName: $externalUserName
    ) {
      ${videocallData}
    }
  }
`;

export const LEAVE_VIDEOCALL = gql`
  mutation LeaveVideocall($videocall: ID!) {
    leaveVideocall(videocall: $videocall) {
      ${videocallData}
    }
  }
`;

export const SUB_VIDEOCALL = gql`
  subscription SubVideocall {
    subVideocall {
      ${videocallData}
    }
  }
`;
