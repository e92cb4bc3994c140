// Records as the client reads them: the generated types of the catalogue's fragments and
// results, under the names the rest of the code uses. Every field beyond `id` is optional, as the
// schema makes it nullable: a record is only ever as complete as the selection that fetched it,
// and cache rules receive partial records.
import type {
  DocDataFragment,
  EventDataFragment,
  FileDataFragment,
  FolderDataFragment,
  GetAiConversationsQuery,
  GetAiMessagesQuery,
  GetCalendarAccountsQuery,
  GetCalendarsQuery,
  GetEventsTasksQuery,
  GetGithubInstallationsQuery,
  GetReportsQuery,
  GetSearchQuery,
  GetStatesProjectQuery,
  LinkGithubPRMutation,
  MeetingroomDataFragment,
  MessageDataFragment,
  NotificationDataFragment,
  PrivatsDataFragment,
  ProjectDataFragment,
  ReactionDataFragment,
  TagDataFragment,
  TaskDataFragment,
  TeamDataFragment,
  TrackingTimeDataFragment,
  UserDataFragment,
  VideocallDataFragment,
} from "../queries/generated/graphql";

/** One entry of a list field of a result. */
type ListItem<List> = NonNullable<List> extends readonly (infer Item)[] ? Item : never;

export type Id = string;
/** ISO 8601 text, as the `DateTime` scalar travels. */
export type DateTimeText = string;

/** A nested record selected with its id only. */
export interface Ref<T extends string = string> {
  __typename?: T;
  id: Id;
}

export type User = UserDataFragment;

export type Language = "en" | "es" | "fr" | "it" | "pt" | "de" | "vi" | "ja" | "ko" | "cs";

/** The reduced user that messages carry. */
export type Author = Pick<User, "__typename" | "id" | "firstname" | "lastname" | "profileImg">;

export type Setting = NonNullable<UserDataFragment["settings"]>[number];

export type Team = TeamDataFragment;

/** Unread state shared by every conversation holder. */
export interface ConversationState {
  lastMessage?: DateTimeText | null;
  updated?: DateTimeText | null;
  unread?: number | null;
}

export type Project = ProjectDataFragment;

/** A new address in a project's member list. */
export interface Employee {
  email: string;
}

/** A task state (a board column). The service's type name is `StateProject`. */
export type StateType = ListItem<GetStatesProjectQuery["getStatesProject"]>;
export type StateProject = StateType;

export type Priority = 0 | 1 | 2 | 3;
export type RecurrentFrequency = "days" | "Weekly" | "Monthly" | "Yearly";

export type Length = NonNullable<TaskDataFragment["length"]>;

export type TrackingTime = TrackingTimeDataFragment;
export type TimeEntry = TrackingTime;

export type GithubLink = NonNullable<LinkGithubPRMutation["linkGithubPR"]>;

export type Task = TaskDataFragment;

export type Tag = TagDataFragment;

export type MessageType = "text" | "file" | "Activity" | "videoactivity" | "user" | "ai";

export type Message = MessageDataFragment;

/** A message whose file is still being uploaded. */
export interface MessageWithPartialFile extends Omit<Message, "file"> {
  file?: Partial<File> | null;
}

export type EntityKind = "user" | "task" | "space" | "doc" | "file";

export type Entity = ListItem<MessageDataFragment["entities"]>;

export type Reaction = ReactionDataFragment;

export type Privat = PrivatsDataFragment;

export type Meetingroom = MeetingroomDataFragment;

export type InvitedUserState = "pending" | "accepted" | "rejected";

export interface InvitedUser {
  __typename?: "InvitedUser";
  id: Id;
  name: string;
  state: InvitedUserState;
  createdAt?: DateTimeText;
}

export type MediaPlacement = NonNullable<Meeting["mediaPlacement"]>;

export type Meeting = NonNullable<VideocallDataFragment["meeting"]>;

export type Attendee = NonNullable<VideocallDataFragment["attendee"]>;

export type Videocall = VideocallDataFragment;

export type FileCategory = "media" | "document" | "story";

export type File = FileDataFragment;

/** A file as views hold it before and during upload. */
export interface ExtendedFile extends Partial<Omit<File, "project">> {
  gif?: string;
  available?: boolean;
  project?: Ref<"Project"> | Id | null;
}

export type FolderKind = "files" | "docs";

export type FolderType = FolderDataFragment;

/** A document; the service's type name is `Wall`. */
export type WallType = DocDataFragment;

export type EventKind = "Event" | "Meeting";
export type EventRecurrence = "" | "Daily" | "Weekly" | "Monthly" | "Weekdays";

export type EventType = EventDataFragment;

/** An agenda entry; the client also writes task deadlines as entries, with their own dates. */
export type EventCalendar = ListItem<GetEventsTasksQuery["getEventsTasks"]> & {
  startDate?: DateTimeText | null;
  endDate?: DateTimeText | null;
  recurring?: EventRecurrence | string | null;
  type?: string | null;
  day?: number | string;
  week?: number | string;
  month?: number | string;
};

export type CalendarAccount = ListItem<GetCalendarAccountsQuery["getCalendarAccounts"]>;

export type Calendar = ListItem<GetCalendarsQuery["getCalendars"]>;

export type Notification = NotificationDataFragment;

export type ConversationAi = ListItem<GetAiConversationsQuery["getAiConversations"]>;

export type MessageAi = ListItem<GetAiMessagesQuery["getAiMessages"]>;

export type GithubRepository = ListItem<GithubInstallation["repositories"]>;

export type GithubInstallation = ListItem<GetGithubInstallationsQuery["getGithubInstallations"]>;

export type Report = ListItem<GetReportsQuery["getReports"]>;
export type ReportType = Report;

export interface Stats {
  teamTasks: Task[];
}

export type SearchKind = "Messages" | "Users" | "Workspace" | "Task" | "File";

export type SearchType = ListItem<GetSearchQuery["getSearch"]>;
