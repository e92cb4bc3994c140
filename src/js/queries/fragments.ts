// The catalogue's named selection sets, written in fragments.graphql. Their documents serve cache
// reads and writes of one record (`fragmentName` names the set when it spreads another).
export {
  DocDataFragmentDoc as DOC_DATA,
  EventDataFragmentDoc as EVENT_DATA,
  FileDataFragmentDoc as FILE_DATA,
  FolderDataFragmentDoc as FOLDER_DATA,
  MeetingroomDataFragmentDoc as MEETINGROOM_DATA,
  MessageDataFragmentDoc as MESSAGE_DATA,
  NotificationDataFragmentDoc as NOTIFICATION_DATA,
  PrivatsDataFragmentDoc as PRIVATS_DATA,
  ProjectDataFragmentDoc as PROJECT_DATA,
  ReactionDataFragmentDoc as REACTION_DATA,
  ReplyParentFragmentDoc as REPLY_PARENT,
  TagDataFragmentDoc as TAG_DATA,
  TaskDataFragmentDoc as TASK_DATA,
  TeamDataFragmentDoc as TEAM_DATA,
  TrackingTimeDataFragmentDoc as TRACKING_TIME_DATA,
  UserDataFragmentDoc as USER_DATA,
  VideocallDataFragmentDoc as VIDEOCALL_DATA,
} from "./generated/graphql";
