// The board's columns as a pure function of the tasks, the project's states, the display
// settings, the clock and the route. The board hook only schedules this work.
import type { FilterType, GroupKey, StateType, Task, User } from "../../js/types";
import { filterItems, matchesSearch, sortItems } from "../helpers/sorting";

type Filters = Partial<FilterType>;
export type TaskUser = NonNullable<Task["users"]>[number];

/** A board column: a state, a due-date bucket or an assignee group, with its shown tasks. */
export interface BoardColumn {
  id: string;
  value: string;
  position: number;
  icon: number;
  /** The column's tasks after search, filter and order, in display order. */
  tasks: Task[];
  /** Due-date buckets: the deadline a task created in the column receives; null for none. */
  date?: string | null;
  /** Assignee groups: the assignees that define the group. */
  users?: TaskUser[];
  ids?: string[];
}

/** Where the board is shown: the route's project (absent on the all-projects routes) and category. */
export interface BoardRoute {
  projectId?: string;
  category?: string;
}

export type DueDateBucket = "today" | "next7days" | "overdue" | "later" | "unassigned";

/** The due-date buckets in display order (Overdue third). */
export const DUE_DATE_BUCKETS: readonly { id: string; value: DueDateBucket }[] = [
  { id: "1", value: "today" },
  { id: "2", value: "next7days" },
  { id: "3", value: "overdue" },
  { id: "4", value: "later" },
  { id: "5", value: "unassigned" },
];

export const NO_ASSIGNEES_ID = "no-assignees";
/** Icon of due-date buckets and assignee groups, which are not states. */
export const GROUP_ICON = { duedate: 2, assignee: 6 } as const;

const localMidnight = (now: Date, days: number) =>
  new Date(now.getFullYear(), now.getMonth(), now.getDate() + days);

/** The bucket of a task's deadline: the first rule that holds wins. */
export function dueDateClass(deadline: string | null | undefined, now: Date): DueDateBucket {
  if (!deadline) return "unassigned";
  const due = new Date(deadline);
  const time = due.getTime();
  if (Number.isNaN(time)) return "unassigned";
  if (time < localMidnight(now, 0).getTime()) return "overdue";
  if (
    due.getFullYear() === now.getFullYear() &&
    due.getMonth() === now.getMonth() &&
    due.getDate() === now.getDate()
  )
    return "today";
  const seventhDay = localMidnight(now, 7).getTime();
  if (time > now.getTime() && time <= seventhDay) return "next7days";
  if (time > seventhDay) return "later";
  return "unassigned";
}

/** The deadline a task created in a bucket receives; "today" keeps the current moment. */
export function bucketCreationDate(bucket: DueDateBucket, now: Date): string | null {
  switch (bucket) {
    case "today":
      return now.toISOString();
    case "next7days":
      return localMidnight(now, 7).toISOString();
    case "overdue":
      return localMidnight(now, -1).toISOString();
    case "later":
      return localMidnight(now, 14).toISOString();
    case "unassigned":
      return null;
  }
}

export const isCompletedState = (state: { value?: string | null } | null | undefined) =>
  (state?.value ?? "").toLowerCase() === "completed";

/** Search, then the display filter with its completed window. */
export function keepShownTasks(tasks: readonly Task[], filters: Filters, now: Date): Task[] {
  return tasks.filter(
    (task) => matchesSearch(task, filters.search) && filterItems(task, filters, now),
  );
}

function sectionColumns(tasks: readonly Task[], states: readonly StateType[]): BoardColumn[] {
  const columns = states.map<BoardColumn>((state) => ({
    id: state.id,
    value: state.value ?? "",
    position: state.position ?? 0,
    icon: state.icon ?? 0,
    tasks: [],
  }));
  const byId = new Map(columns.map((column) => [column.id, column]));
  for (const task of tasks) {
    const column = task.stateProject?.id ? byId.get(task.stateProject.id) : undefined;
    column?.tasks.push(task);
  }
  return columns;
}

function dueDateColumns(tasks: readonly Task[], now: Date, route: BoardRoute): BoardColumn[] {
  const buckets = DUE_DATE_BUCKETS.filter(
    (bucket) => bucket.value !== "unassigned" || !!route.category,
  );
  const columns = buckets.map<BoardColumn>((bucket) => ({
    id: bucket.id,
    value: bucket.value,
    position: Number(bucket.id),
    icon: GROUP_ICON.duedate,
    tasks: [],
    date: bucketCreationDate(bucket.value, now),
  }));
  const byBucket = new Map(columns.map((column) => [column.value, column]));
  for (const task of tasks) {
    if (isCompletedState(task.stateProject) || !task.project) continue;
    byBucket.get(dueDateClass(task.deadline, now))?.tasks.push(task);
  }
  return columns;
}

/** The group key of an assignee set: the sorted ids joined with "-", or "no-assignees". */
export function assigneeGroupId(users: readonly { id: string }[] | null | undefined): string {
  if (!users?.length) return NO_ASSIGNEES_ID;
  return users
    .map((user) => user.id)
    .sort((a, b) => (a < b ? -1 : a > b ? 1 : 0))
    .join("-");
}

function assigneeColumns(tasks: readonly Task[]): BoardColumn[] {
  const columns: BoardColumn[] = [];
  const byId = new Map<string, BoardColumn>();
  for (const task of tasks) {
    const users = task.users ?? [];
    const id = assigneeGroupId(users);
    let column = byId.get(id);
    if (!column) {
      column = {
        id,
        value: users.map((user: Pick<User, "firstname">) => user.firstname ?? "").join(", "),
        position: columns.length + 1,
        icon: GROUP_ICON.assignee,
        tasks: [],
        users: [...users],
        ids: users.map((user) => user.id),
      };
      byId.set(id, column);
      columns.push(column);
    }
    column.tasks.push(task);
  }
  return columns;
}

/** Splits the kept tasks into the grouping's columns, then orders each column. */
export function groupIntoColumns(
  kept: readonly Task[],
  states: readonly StateType[],
  filters: Filters,
  now: Date,
  route: BoardRoute,
): BoardColumn[] {
  const group: GroupKey = filters.group ?? "section";
  const columns =
    group === "duedate"
      ? dueDateColumns(kept, now, route)
      : group === "assignee"
        ? assigneeColumns(kept)
        : sectionColumns(kept, states);
  if (filters.order !== undefined) {
    const order = { ...filters, group };
    for (const column of columns) column.tasks.sort((a, b) => sortItems(a, b, order));
  }
  return columns;
}

export interface ColumnInputs {
  tasks: readonly Task[];
  states: readonly StateType[];
  filters: Filters;
  now: Date;
  route: BoardRoute;
}

/** The board's columns in display order. */
export function buildColumns({ tasks, states, filters, now, route }: ColumnInputs): BoardColumn[] {
  return groupIntoColumns(keepShownTasks(tasks, filters, now), states, filters, now, route);
}
