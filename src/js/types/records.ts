// Records as the service returns them. Every field beyond `id` is optional: a record is only
// ever as complete as the selection set that fetched it, and cache rules receive partial records.

export type Id = string;
/** ISO 8601 text, as the `DateTime` scalar travels. */
export type DateTimeText = string;

/** A nested record selected with its id only. */
export interface Ref<T extends string = string> {
  __typename?: T;
  id: Id;
}

export interface User {
  __typename?: "User";
  id: Id;
  email?: string;
  firstname?: string | null;
  lastname?: string | null;
  profileImg?: string | null;
  isAuth?: boolean | null;
  language?: Language | null;
  theme?: string | null;
  settings?: Setting[];
  role?: string | null;
  logged?: boolean | null;
  login?: string | null;
  deviceId?: string | null;
  createdAt?: DateTimeText;
  updatedAt?: DateTimeText;
  team?: Team | null;
  password?: string | null;
  description?: string | null;
  linkedin?: string | null;
  currency?: string | null;
  rate?: number | null;
  browserId?: string | null;
  connection?: unknown;
}

export type Language = "en" | "es" | "fr" | "it" | "pt" | "de" | "vi" | "ja" | "ko" | "cs";

/** The reduced user that messages carry. */
export type Author = Pick<User, "__typename" | "id" | "firstname" | "lastname" | "profileImg">;

export interface Setting {
  __typename?: "Setting";
  id: Id;
  name: string;
  active: boolean;
  user?: Ref<"User"> | null;
  createdAt?: DateTimeText;
  updatedAt?: DateTimeText;
}

export interface Team {
  __typename?: "Team";
  id: Id;
  name?: string | null;
  logo?: string | null;
  url?: string | null;
  users?: (User | Id)[];
  invited?: (User | Id)[];
  author?: User | null;
  storage?: number | null;
  ambientAnswers?: boolean | null;
  brainMention?: boolean | null;
  reportsAi?: boolean | null;
  createdAt?: DateTimeText;
}

/** Unread state shared by every conversation holder. */
export interface ConversationState {
  lastMessage?: DateTimeText | null;
  updated?: DateTimeText | null;
  unread?: number | null;
}

export interface Project extends ConversationState {
  __typename?: "Project";
  id: Id;
  name?: string;
  isPersonal?: boolean;
  logo?: string | null;
  color?: string;
  position?: number;
  users?: User[];
  messages?: Message[];
  createdAt?: DateTimeText;
}

/** A new address in a project's member list. */
export interface Employee {
  email: string;
}

/** A task state (a board column). The service's type name is `StateProject`. */
export interface StateType {
  __typename?: "StateProject";
  id: Id;
  value?: string | null;
  position?: number | null;
  icon?: number | null;
  // Filled on the client when the board groups tasks.
  color?: string;
  date?: string;
  tasks?: Task[];
  users?: User[];
  ids?: Id[];
  empty?: boolean;
}
export type StateProject = StateType;

export type Priority = 0 | 1 | 2 | 3;
export type RecurrentFrequency = "days" | "Weekly" | "Monthly" | "Yearly";

export interface Length {
  __typename?: "Length";
  minutes: number;
  hours: number;
  days: number;
  weeks: number;
}

export interface TrackingTime {
  __typename?: "TrackingTime";
  id: Id;
  duration?: number | null;
  startTime?: DateTimeText;
  description?: string | null;
  user?: Author | null;
  createdAt?: DateTimeText;
}
export type TimeEntry = TrackingTime;

export interface GithubLink {
  __typename?: "GithubLink";
  id: Id;
  type?: "PR" | "COMMIT";
  githubId?: string;
  number?: number | null;
  title?: string;
  url?: string;
  branch?: string;
  state?: string;
  metadata?: Record<string, unknown> | null;
  createdAt?: DateTimeText;
}

export interface Task extends ConversationState {
  __typename?: "Task";
  id: Id;
  idCode?: string | null;
  name?: string;
  letter?: string | null;
  color?: string;
  logo?: string | null;
  cover?: string | null;
  description?: string | null;
  hasYjsState?: boolean | null;
  yjsState?: Uint8Array | string | null;
  project?: Pick<Project, "__typename" | "id" | "name"> | null;
  stateProject?: StateType | null;
  state?: unknown;
  positionSection?: number;
  positionAsignee?: number;
  positionDuedate?: number;
  userPosition?: number;
  priority?: Priority | null;
  deadline?: DateTimeText | null;
  completedAt?: DateTimeText | null;
  length?: Length | null;
  users?: User[];
  followers?: User[];
  author?: User | null;
  tags?: Tag[];
  sprint?: Tag | null;
  parentTask?: Pick<Task, "__typename" | "id" | "name"> | null;
  subtasks?: Task[];
  files?: File[];
  recurrentFrequency?: RecurrentFrequency | null;
  recurrentAmount?: number | null;
  route?: string | null;
  githubLinks?: GithubLink[];
  trackingTimes?: TrackingTime[];
  totalTrackedTime?: number;
  messages?: Message[];
  updatedAt?: DateTimeText;
  createdAt?: DateTimeText;
}

export interface Tag {
  __typename?: "Tag";
  id: Id;
  name?: string;
  color?: string;
  isSprint?: boolean | null;
  project?: Ref<"Project"> | null;
  tasks?: Ref<"Task">[];
}

export type MessageType = "text" | "file" | "Activity" | "videoactivity" | "user" | "ai";

export interface Message {
  __typename?: "Message";
  id: Id;
  body?: string;
  type?: MessageType | string;
  author?: Author | null;
  file?: File | null;
  privat?: Ref<"Privat"> | null;
  project?: Pick<Project, "__typename" | "id" | "logo" | "name" | "color"> | null;
  task?: Pick<Task, "__typename" | "id" | "logo" | "name" | "color"> | null;
  meetingroom?: Ref<"Meetingroom"> | null;
  entities?: Entity[];
  reactions?: Reaction[];
  parent?: Pick<Message, "__typename" | "id" | "body" | "author"> | null;
  parentId?: Id | null;
  replies?: Pick<Message, "__typename" | "id" | "createdAt">[];
  createdAt?: DateTimeText;
}

/** A message whose file is still being uploaded. */
export interface MessageWithPartialFile extends Omit<Message, "file"> {
  file?: Partial<File> | null;
}

export type EntityKind = "user" | "task" | "space" | "doc" | "file";

export interface Entity {
  __typename?: "Entity";
  id: Id;
  type: EntityKind;
  idMention: Id;
  label: string;
  start: number;
  end: number;
}

export interface Reaction {
  __typename?: "Reaction";
  id: Id;
  emoji?: string;
  user?: Author | null;
  message?: Ref<"Message"> | Id | null;
  createdAt?: DateTimeText;
}

export interface Privat extends ConversationState {
  __typename?: "Privat";
  id: Id;
  name?: string;
  logo?: string | null;
  users?: (User | Id)[];
  inactive?: boolean | null;
  createdAt?: DateTimeText;
}

export interface Meetingroom extends ConversationState {
  __typename?: "Meetingroom";
  id: Id;
  name?: string | null;
  author?: Pick<User, "__typename" | "id" | "firstname"> | null;
  project?: Ref<"Project"> | null;
  users?: User[];
  videousers?: User[];
  invited?: InvitedUser[];
  notifications?: unknown;
  lastviewed?: DateTimeText | null;
  createdAt?: DateTimeText;
  updatedAt?: DateTimeText;
}

export type InvitedUserState = "pending" | "accepted" | "rejected";

export interface InvitedUser {
  __typename?: "InvitedUser";
  id: Id;
  name: string;
  state: InvitedUserState;
  createdAt?: DateTimeText;
}

export interface MediaPlacement {
  __typename?: "MediaPlacement";
  audioHostUrl: string;
  screenDataUrl: string;
  screenSharingUrl: string;
  screenViewingUrl: string;
  signalingUrl: string;
  turnControlUrl: string;
}

export interface Meeting {
  __typename?: "Meeting";
  meetingId: string;
  externalMeetingId: string;
  mediaRegion: string;
  mediaPlacement: MediaPlacement;
}

export interface Attendee {
  __typename?: "Attendee";
  attendeeId: string;
  joinToken: string;
  externalUserId: string;
}

export interface Videocall {
  __typename?: "Videocall";
  id: Id;
  name?: string | null;
  meeting?: Meeting | null;
  attendee?: Attendee | null;
  users?: Author[];
  privat?: Ref<"Privat"> | null;
  project?: Ref<"Project"> | null;
  task?: Ref<"Task"> | null;
  meetingroom?: Ref<"Meetingroom"> | null;
  createdAt?: DateTimeText;
  updatedAt?: DateTimeText;
  finishedAt?: DateTimeText | null;
}

export type FileCategory = "media" | "document" | "story";

export interface File {
  __typename?: "File";
  id: Id;
  name?: string;
  type?: string;
  size?: number;
  location?: string;
  url?: string;
  code?: string;
  category?: FileCategory | null;
  base64?: string | null;
  duration?: number | null;
  shared?: boolean;
  folder?: Ref<"Folder"> | null;
  project?: Ref<"Project"> | null;
  task?: Ref<"Task"> | null;
  privat?: Ref<"Privat"> | null;
  meetingroom?: Ref<"Meetingroom"> | null;
  author?: Author | null;
  createdAt?: DateTimeText;
  progress?: number;
}

/** A file as views hold it before and during upload. */
export interface ExtendedFile extends Partial<Omit<File, "project">> {
  gif?: string;
  available?: boolean;
  project?: Ref<"Project"> | Id | null;
}

export type FolderKind = "files" | "docs";

export interface FolderType {
  __typename?: "Folder";
  id: Id;
  name?: string;
  type?: FolderKind;
  level?: number;
  upfolder?: Ref<"Folder"> | null;
  project?: Ref<"Project"> | null;
  task?: Ref<"Task"> | null;
  downfolders?: FolderType[];
  files?: File[];
  walls?: WallType[];
  category?: string | null;
  author?: Author | null;
  createdAt?: DateTimeText;
  updatedAt?: DateTimeText;
}

/** A document; the service's type name is `Wall`. */
export interface WallType {
  __typename?: "Wall";
  id: Id;
  title?: string;
  emoji?: string | null;
  cover?: string | null;
  description?: string | null;
  hasYjsState?: boolean | null;
  shared?: boolean;
  folder?: Ref<"Folder"> | null;
  project?: Ref<"Project"> | null;
  task?: Ref<"Task"> | null;
  author?: Author | null;
  live?: User[];
  isBlurred?: boolean;
  createdAt?: DateTimeText;
  updatedAt?: DateTimeText;
}

export type EventKind = "Event" | "Meeting";
export type EventRecurrence = "" | "Daily" | "Weekly" | "Monthly" | "Weekdays";

export interface EventType {
  __typename?: "Event";
  id: Id;
  title?: string;
  description?: string;
  startDate?: DateTimeText;
  endDate?: DateTimeText;
  type?: EventKind | string;
  recurring?: EventRecurrence | string | null;
  meet?: Ref<"Meetingroom"> | null;
  author?: User | null;
  usersInvited?: User[];
  usersAccepted?: User[];
  usersRejected?: User[];
  guests?: string[];
  location?: string;
  project?: Ref<"Project"> | null;
  createdAt?: DateTimeText;
  updatedAt?: DateTimeText;
  // Filled when occurrences are expanded (client-side only).
  date?: string;
  start?: string;
  end?: string;
  day?: number | string;
  week?: number | string;
  month?: number | string;
  calendar?: string;
}

export interface EventCalendar {
  __typename?: "EventCalendar";
  title: string;
  description: string | null;
  start: DateTimeText | null;
  end: DateTimeText | null;
  startDate: DateTimeText | null;
  endDate: DateTimeText | null;
  location: string;
  calendar: string;
  recurring?: EventRecurrence | string | null;
  type?: string | null;
  project?: Ref<"Project"> | null;
  day?: number | string;
  week?: number | string;
  month?: number | string;
}

export interface CalendarAccount {
  __typename?: "CalendarAccount";
  id: Id;
  type: "google" | "feature";
  email?: string | null;
  name?: string | null;
  picture?: string | null;
  feature?: "tasks" | "meetings" | null;
  active?: boolean;
}

export interface Calendar {
  __typename?: "Calendar";
  id: Id;
  selected?: boolean;
  account?: Ref | null;
  googleid?: string;
  summary?: string;
  title?: string;
  description?: string | null;
  backgroundColor?: string | null;
  synced?: Ref | null;
}

export interface Notification {
  __typename?: "Notification";
  id: Id;
  type?: string;
  description?: string;
  read?: boolean;
  marked?: boolean;
  author?: Author | null;
  project?: Pick<Project, "id" | "name" | "logo" | "color"> & { letter?: string | null };
  privat?: Ref<"Privat"> | null;
  meetingroom?: Ref<"Meetingroom"> | null;
  task?: Task | null;
  file?: Pick<File, "id" | "name"> | null;
  doc?: Pick<WallType, "id" | "title" | "folder"> | null;
  event?: EventType | null;
  createdAt?: DateTimeText;
}

export interface ConversationAi {
  __typename?: "ConversationAi";
  id: Id;
  name?: string;
  type?: "basic" | string;
  createdAt?: DateTimeText;
  lastMessage?: DateTimeText | null;
}

export interface MessageAi {
  __typename?: "MessageAi";
  id: Id;
  body?: string;
  type?: "user" | "ai";
  createdAt?: DateTimeText;
}

export interface GithubRepository {
  __typename?: "GithubRepository";
  id: Id;
  fullName: string;
  htmlUrl: string;
  project?: Pick<Project, "id" | "name"> | null;
}

export interface GithubInstallation {
  __typename?: "GithubInstallation";
  id: Id;
  installationId?: number;
  accountLogin?: string;
  accountId?: string;
  targetType?: string;
  syncPrStatus?: boolean;
  autoLinkByTaskId?: boolean;
  createTasksFromIssues?: boolean;
  issuesProjectId?: Id | null;
  repositories?: GithubRepository[];
  createdAt?: DateTimeText;
  updatedAt?: DateTimeText;
}

export interface Report {
  __typename?: "Report";
  id: Id;
  content: string;
  space?: Pick<Project, "id" | "name" | "logo" | "color"> | null;
  dateStart?: DateTimeText;
  dateEnd?: DateTimeText;
}
export type ReportType = Report;

export interface Stats {
  teamTasks: Task[];
}

export type SearchKind = "Messages" | "Users" | "Workspace" | "Task" | "File";

export interface SearchType {
  __typename?: "Search";
  id: Id;
  type: SearchKind;
  title?: string;
  description?: string | null;
  logo?: string | null;
  color?: string | null;
  emoji?: string | null;
  createdAt?: DateTimeText;
  project?: Id | null;
  projectTitle?: string | null;
  projectLogo?: string | null;
  projectColor?: string | null;
  messageId?: Id | null;
  messageType?: string | null;
  link?: string | null;
}
