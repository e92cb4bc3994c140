// The user's notification list.
import { gql } from "@apollo/client";

import { notificationData } from "./selection-sets";

// Sent with `first` 20, the size of the list the client keeps.
export const GET_NOTIFICATIONS = gql`
  query GetNotifications($project: ID, $first: Int, $after: Int) {
    getNotifications(project: $project, first: $first, after: $after) {
      ${notificationData}
    }
  }
`;

export const READ_NOTIFICATIONS = gql`
  mutation ReadNotifications {
    readNotifications
  }
`;

export const MARK_NOTIFICATION = gql`
  mutation MarkNotification($notification: ID) {
    markNotification(notification: $notification) {
      ${notificationData}
    }
  }
`;

export const SUB_NOTIFICATION = gql`
  subscription SubNotification {
    subNotification {
      ${notificationData}
    }
  }
`;
