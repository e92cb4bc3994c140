// Calendar events, outside calendars and task deadlines.
// The operations are written in events.graphql; the typed documents are generated from it.
export {
  GetEventsDocument as GET_EVENTS,
  GetEventDocument as GET_EVENT,
  SetEventDocument as SET_EVENT,
  ediEventDocument as EDI_EVENT,
  DelEventDocument as DEL_EVENT,
  SubEventDocument as SUB_EVENT,
  GetEventsCalendarDocument as GET_EVENTS_CALENDAR,
  GetEventsTasksDocument as GET_EVENTS_TASKS,
  GetCalendarsDocument as GET_CALENDARS,
  GetCalendarAccountsDocument as GET_CALENDAR_ACCOUNTS,
  SyncFeatureCalendarDocument as SYNC_FEATURE_CALENDAR,
  SelectCalendarDocument as SELECT_CALENDAR,
  RemoveCalendarAccountDocument as REMOVE_CALENDAR_ACCOUNT,
} from "./generated/graphql";
