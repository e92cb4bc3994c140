// Tasks, their time entries, code-hosting links and reports.
// The operations are written in tasks.graphql; the typed documents are generated from it.
export {
  GetTasksDocument as GET_TASKS,
  GetTaskDocument as GET_TASK,
  SetTaskDocument as SET_TASK,
  EdiTaskDocument as EDI_TASK,
  DelTaskDocument as DEL_TASK,
  DuplicateTaskDocument as DUPLICATE_TASK,
  FollowTaskDocument as FOLLOW_TASK,
  UnfollowTaskDocument as UNFOLLOW_TASK,
  UpdateSubtaskPositionDocument as UPDATE_SUBTASK_POSITION,
  AddTimeEntryDocument as ADD_TIME_ENTRY,
  RemoveTimeEntryDocument as REMOVE_TIME_ENTRY,
  LinkGithubPRDocument as LINK_GITHUB_PR,
  SubTaskDocument as SUB_TASK,
  GetReportDocument as GET_REPORT,
  SuggestPicsDocument as SUGGEST_PICS,
} from "./generated/graphql";
