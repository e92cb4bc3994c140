// The filter choices of the task, file and document lists, and the labels they are shown with.
import type { TFunction } from "i18next";

import type { DisplayKind } from "./display-settings";

export interface FilterChoice {
  key: string;
  label: string;
}

export interface FilterPerson {
  id: string;
  firstname?: string | null;
}

export interface FilterNamed {
  id: string;
  name?: string | null;
}

/** What the labels and choices are made from: who is looking and what the list can be cut by. */
export interface FilterContext {
  currentUserId?: string | null;
  /** Members of the current project (or of the team outside a project). */
  members: FilterPerson[];
  /** The project's lists (sprints). */
  lists: FilterNamed[];
  tags: FilterNamed[];
  /** The user's projects, which the document list filters by. */
  projects: FilterNamed[];
}

export const FILE_TYPES = [
  "media",
  "photo",
  "video",
  "story",
  "document",
  "pdf",
  "text",
  "folder",
] as const;
export const PRIORITIES = [
  { key: "low", label: "Low" },
  { key: "normal", label: "Normal" },
  { key: "high", label: "High" },
  { key: "urgent", label: "Urgent" },
] as const;

type ListWord = "Tasks" | "Files" | "Docs";
const LIST_WORD: Record<DisplayKind, ListWord> = {
  task: "Tasks",
  file: "Files",
  folder: "Files",
  doc: "Docs",
};

function capitalised(key: string): string {
  return key.charAt(0).toUpperCase() + key.slice(1);
}

/** The label of one filter key for a list kind. */
export function filterLabel(
  kind: DisplayKind,
  key: string,
  context: FilterContext,
  t: TFunction,
): string {
  const word = LIST_WORD[kind];
  if (key === "all") return t(`filters.all_${word.toLowerCase()}`, { defaultValue: `All ${word}` });
  if (context.currentUserId && key === context.currentUserId) {
    return kind === "task"
      ? t("filters.my_tasks", { defaultValue: "My Tasks" })
      : t("filters.my_files", { defaultValue: "My Files" });
  }
  const member = context.members.find((person) => person.id === key);
  if (member) {
    const from =
      kind === "task"
        ? t("filters.tasks_from", { defaultValue: "Tasks from" })
        : t("filters.files_from", { defaultValue: "Files from" });
    return `${from} ${member.firstname ?? ""}`.trimEnd();
  }
  if (kind === "task") {
    const list = context.lists.find((entry) => entry.id === key);
    if (list) return `${t("filters.list", { defaultValue: "List" })} ${list.name ?? ""}`.trimEnd();
    const tag = context.tags.find((entry) => entry.id === key);
    if (tag) return `${t("filters.tag", { defaultValue: "Tag" })} ${tag.name ?? ""}`.trimEnd();
    const priority = PRIORITIES.find((entry) => entry.key === key);
    if (priority) {
      const label = t(`filters.priority_${priority.key}`, { defaultValue: priority.label });
      return `${t("filters.priority", { defaultValue: "Priority" })} ${label}`;
    }
  }
  if (kind === "doc") {
    const project = context.projects.find((entry) => entry.id === key);
    if (project) return project.name ?? "";
  }
  if (key === "media") return t("filters.all_media", { defaultValue: "All Media" });
  if (key === "document") return t("filters.all_documents", { defaultValue: "All Documents" });
  return capitalised(key);
}

export interface FilterChoices {
  filterByType: FilterChoice[];
  filterByPriority: FilterChoice[];
  filterByUser: FilterChoice[];
  filterByList: FilterChoice[];
  filterBySpace: FilterChoice[];
}

/** The choices a list kind offers; kinds without a group of choices get an empty one. */
export function filterChoices(
  kind: DisplayKind,
  context: FilterContext,
  t: TFunction,
): FilterChoices {
  const choice = (key: string): FilterChoice => ({
    key,
    label: filterLabel(kind, key, context, t),
  });
  const isFileList = kind === "file" || kind === "folder";
  return {
    filterByType: isFileList ? FILE_TYPES.map((type) => choice(type)) : [],
    filterByPriority:
      kind === "task"
        ? PRIORITIES.map(({ key, label }) => ({
            key,
            label: t(`filters.priority_${key}`, { defaultValue: label }),
          }))
        : [],
    filterByUser: kind === "doc" ? [] : context.members.map((member) => choice(member.id)),
    filterByList: kind === "task" ? context.lists.map((list) => choice(list.id)) : [],
    filterBySpace: kind === "doc" ? context.projects.map((project) => choice(project.id)) : [],
  };
}

/**
 * The sub-choices of a choice: those registered under it for the list kind ("type", "priority",
 * "list"), else the kind's default choices (members, or projects for documents), else none.
 */
export function subChoices(
  kind: DisplayKind,
  choice: string,
  choices: FilterChoices,
): FilterChoice[] {
  const registered: Record<string, FilterChoice[]> = {
    type: choices.filterByType,
    priority: choices.filterByPriority,
    list: choices.filterByList,
  };
  const own = registered[choice];
  if (own && own.length > 0) return own;
  const fallback = kind === "doc" ? choices.filterBySpace : choices.filterByUser;
  return fallback;
}
