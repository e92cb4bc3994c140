// The user's notification list.
// The operations are written in notifications.graphql; the typed documents are generated from it.
export {
  GetNotificationsDocument as GET_NOTIFICATIONS,
  ReadNotificationsDocument as READ_NOTIFICATIONS,
  MarkNotificationDocument as MARK_NOTIFICATION,
  SubNotificationDocument as SUB_NOTIFICATION,
} from "./generated/graphql";
