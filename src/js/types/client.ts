// Records that live only on the client.
import type { DateTimeText, Id, User } from "./records";

export type ChatKind = "task" | "space" | "private" | "ai" | "meetingroom" | "project";

export interface ChatItemType {
  id: Id;
  name: string;
  type: ChatKind;
  logo?: string | null;
  color?: string | null;
  isPersonal?: boolean;
  nameProject?: string;
  created?: DateTimeText;
  update?: DateTimeText | null;
  unread?: number;
  lastMessage?: DateTimeText | null;
  files?: unknown[];
  inactive?: boolean | null;
  project?: {
    id: Id;
    name?: string;
    isPersonal?: boolean;
    logo?: string | null;
    color?: string;
    users?: User[];
  } | null;
  isOptimistic?: boolean;
}

export interface ChatInfoType {
  id: Id;
  logo?: string | null;
  color?: string | null;
  letter?: string | null;
  name?: string;
  updated?: DateTimeText | null;
  privat?: Id;
  project?: Id;
  task?: Id;
}

export interface ChatValues {
  project?: string;
  privat?: string;
  task?: string;
  meetingroom?: string;
  folder?: string;
  ai?: string;
  recent?: string;
}

export type GroupKey = "section" | "duedate" | "assignee";

export interface FilterType {
  search: string;
  grid: boolean;
  filter: string;
  group: GroupKey;
  order: string;
  asc: boolean;
  completed: string;
}

export interface BlockType {
  id: string;
  type: string;
  content?: string | unknown[];
  props?: Record<string, unknown>;
  children: BlockType[];
}
