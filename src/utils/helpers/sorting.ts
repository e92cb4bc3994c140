// The shared comparator and filter of every task, file, folder and document list, the small
// comparators of the navigation lists and the position arithmetic of drag and drop.
import type { FilterType, GroupKey } from "../../js/types";
import { PositionTask } from "../../js/types";

type Item = Record<string, unknown>;
type Filters = Partial<FilterType>;

const collator = new Intl.Collator(undefined);
const text = (value: unknown) => (typeof value === "string" ? value : "");
const time = (value: unknown) => {
  if (!value) return 0;
  const t = new Date(value as string).getTime();
  return Number.isNaN(t) ? 0 : t;
};
const idOf = (value: unknown): string | null =>
  typeof value === "string"
    ? value
    : value && typeof value === "object"
      ? (((value as Item).id as string) ?? null)
      : null;

const personName = (person: unknown) =>
  person && typeof person === "object"
    ? `${text((person as Item).firstname)} ${text((person as Item).lastname)}`
    : "";

function personOf(item: Item): string {
  if (Array.isArray(item.users)) return item.users.length ? personName(item.users[0]) : "";
  if (item.author) return personName(item.author);
  return "";
}

const isFolder = (item: Item) => item.__typename === "Folder";
const isFile = (item: Item) => item.__typename === "File";
const isDoc = (item: Item) => item.__typename === "Wall";

export function positionFieldOf(group: GroupKey | string | undefined): PositionTask {
  if (group === "duedate") return PositionTask.duedate;
  if (group === "assignee") return PositionTask.assignee;
  return PositionTask.section;
}

function baseOrder(a: Item, b: Item, filters: Filters): number {
  switch (filters.order) {
    case "name":
    case "title":
      return collator.compare(
        text(a.name) || text(a.title) || "Untitled",
        text(b.name) || text(b.title) || "Untitled",
      );
    case "type":
      return collator.compare(text(a.type), text(b.type));
    case "uploaded":
      return time(b.createdAt) - time(a.createdAt);
    case "updated":
      return time(b.updatedAt) - time(a.updatedAt);
    case "duedate":
      return time(b.deadline) - time(a.deadline);
    case "assignee":
    case "author":
      return collator.compare(personOf(a), personOf(b));
    case "priority":
      return (
        (typeof a.priority === "number" ? a.priority : 1) -
        (typeof b.priority === "number" ? b.priority : 1)
      );
    case "sprint":
      return collator.compare(
        text((a.sprint as Item | null)?.name),
        text((b.sprint as Item | null)?.name),
      );
    case "shared":
      return Number(!!a.shared) - Number(!!b.shared);
    default: {
      if (isFolder(a) && isFolder(b)) return collator.compare(text(a.name), text(b.name));
      if (isFile(a) && isFile(b)) return time(b.createdAt) - time(a.createdAt);
      if (isDoc(a) && isDoc(b)) return time(b.updatedAt) - time(a.updatedAt);
      if (isFolder(a) || isFolder(b) || isFile(a) || isFile(b) || isDoc(a) || isDoc(b)) return 0;
      const field = positionFieldOf(filters.group);
      return (Number(a[field]) || 0) - (Number(b[field]) || 0);
    }
  }
}

/** One comparator for tasks, files, folders and documents; `asc` false reverses it. */
export function sortItems(a: Item, b: Item, filters: Filters): number {
  const result = baseOrder(a, b, filters);
  return filters.asc === false ? -result || 0 : result;
}

const DAY_WINDOWS: Record<string, number> = { day: 1, week: 7, month: 30 };

function startOfDayAgo(days: number, now: Date): number {
  return new Date(now.getFullYear(), now.getMonth(), now.getDate() - days).getTime();
}

const PRIORITY_FILTERS: Record<string, number> = { low: 0, normal: 1, high: 2, urgent: 3 };

function fileMatches(type: string, category: unknown, filter: string): boolean | undefined {
  const media = type.includes("image") || type.includes("video");
  switch (filter) {
    case "media":
      return media;
    case "document":
      return !media;
    case "photo":
      return type.includes("image");
    case "video":
      return type.includes("video");
    case "pdf":
      return type.includes("pdf");
    case "text":
      return type.includes("text");
    case "story":
      return category === "story";
    default:
      return undefined;
  }
}

/** Whether an item is shown under the display settings (the search is applied separately). */
export function filterItems(item: Item, filters: Filters, now: Date = new Date()): boolean {
  const windowDays = filters.completed ? DAY_WINDOWS[filters.completed] : undefined;
  if (windowDays !== undefined) {
    const state = text((item.stateProject as Item | null)?.value).toLowerCase();
    if (state === "completed") {
      if (!item.completedAt) return false;
      if (time(item.completedAt) < startOfDayAgo(windowDays, now)) return false;
    }
  }
  const filter = filters.filter;
  if (!filter) return false;
  if (filter === "all") return true;
  if (filter === "folder") return !!item.folder;
  if (text(item.type) && item.category) {
    const match = fileMatches(text(item.type), item.category, filter);
    if (match !== undefined) return match;
  }
  if (filter in PRIORITY_FILTERS) return item.priority === PRIORITY_FILTERS[filter];
  if (idOf(item.sprint) === filter) return true;
  if (Array.isArray(item.tags) && item.tags.some((t) => idOf(t) === filter)) return true;
  if (Array.isArray(item.users) && item.users.some((u) => idOf(u) === filter)) return true;
  return idOf(item.author) === filter || idOf(item.project) === filter;
}

/** Search of task and document lists: name or title contains the trimmed text, any case. */
export function matchesSearch(item: Item, search: string | undefined): boolean {
  const needle = (search ?? "").trim().toLowerCase();
  if (!needle) return true;
  return (text(item.name) || text(item.title)).toLowerCase().includes(needle);
}

/** A finite numeric position, or null when the item has none (it is not placed yet). */
function placedAt(value: unknown): number | null {
  return typeof value === "number" && Number.isFinite(value) ? value : null;
}

/**
 * Orders two placed-or-unplaced items: placed ones by position, ascending, before every unplaced
 * one. Only a missing position means unplaced: 0 is a real place (a space dragged to the front
 * of [100, 200] lands on 0 and must stay first).
 * @returns the order, or null when both are unplaced and the caller decides
 */
function byPlacement(a: unknown, b: unknown): number | null {
  const pa = placedAt(a);
  const pb = placedAt(b);
  if (pa !== null && pb !== null) return pa - pb;
  if (pa !== null) return -1;
  if (pb !== null) return 1;
  return null;
}

/** Navigation order of spaces: by position; unplaced ones last, the personal one first among them. */
export function sortProjects(a: Item, b: Item): number {
  return byPlacement(a.position, b.position) ?? Number(!!b.isPersonal) - Number(!!a.isPersonal);
}

/** Subtasks by their position in the parent; unplaced ones last, oldest first. */
export function sortSubtasks(a: Item, b: Item): number {
  return byPlacement(a.userPosition, b.userPosition) ?? time(a.createdAt) - time(b.createdAt);
}

export const sortByLastMessage = (a: Item, b: Item) => time(b.lastMessage) - time(a.lastMessage);
export const sortByCreatedAt = (a: Item, b: Item) => time(b.createdAt) - time(a.createdAt);
export const sortmessages = sortByCreatedAt;
export const sortdocs = (a: Item, b: Item) => time(a.updatedAt) - time(b.updatedAt);
export const sorttaskposition = (a: Item, b: Item) =>
  (Number((a.stateProject as Item | null)?.position) || 0) -
  (Number((b.stateProject as Item | null)?.position) || 0);
export const sortcalendar = (a: Item, b: Item) =>
  time(a.start ?? a.startDate) - time(b.start ?? b.startDate);

/** Highest value of the field among the tasks that have it; 0 when none has it. */
export function findHighestPosition(
  tasks: readonly Item[] | null | undefined,
  field: string,
): number {
  let highest: number | null = null;
  for (const task of tasks ?? []) {
    const value = task[field];
    if (typeof value === "number" && !Number.isNaN(value) && (highest === null || value > highest))
      highest = value;
  }
  return highest ?? 0;
}

/**
 * Step-100 position of an item moved within a list in display order (projects, subtasks).
 * A missing position reads as 0 here, though such an item is shown after the placed ones: a
 * drop among unplaced items places only the moved one, which then sorts among the placed.
 */
export function calculateNewPosition(
  items: readonly Item[],
  sourceIndex: number,
  destinationIndex: number,
  field = "position",
): number {
  const rest = items.filter((_, i) => i !== sourceIndex);
  const p = (item: Item | undefined) => Number(item?.[field]) || 0;
  if (!rest.length) return 100;
  if (destinationIndex <= 0) return p(rest[0]) - 100;
  if (destinationIndex >= rest.length) return p(rest[rest.length - 1]) + 100;
  return (p(rest[destinationIndex - 1]) + p(rest[destinationIndex])) / 2;
}

/**
 * Position of a task dropped at `destinationIndex` of a column whose tasks, in display order,
 * exclude the moved task.
 */
export function calculateTaskDropPosition(
  column: readonly Item[],
  destinationIndex: number,
  field: string,
): number {
  const p = (task: Item) => (typeof task[field] === "number" ? (task[field] as number) : 1);
  if (!column.length) return 1;
  if (destinationIndex <= 0) return p(column[0]) - 1;
  if (destinationIndex >= column.length) return findHighestPosition(column, field) + 1;
  return (p(column[destinationIndex - 1]) + p(column[destinationIndex])) / 2;
}

export type DuedateBucket = "today" | "next7days" | "overdue" | "later" | "unassigned";

/** Deadline set by a drop into a due-date bucket, at local midnight; null clears it. */
export function bucketDeadline(
  bucket: DuedateBucket | string,
  now: Date = new Date(),
): string | null {
  const offsets: Record<string, number> = { today: 0, next7days: 7, overdue: -1, later: 14 };
  if (!(bucket in offsets)) return null;
  return new Date(now.getFullYear(), now.getMonth(), now.getDate() + offsets[bucket]).toISOString();
}
