import { afterAll, beforeAll, describe, expect, it, vi } from "vitest";

import type { FilterType, StateType, Task } from "../../js/types";
import { buildColumns, dueDateClass, type BoardRoute } from "./build-columns";
import { COLUMN_PAGE_SIZE, moreToShow, nextShownCount } from "./column-paging";

// A zone with daylight saving; the seventh day ahead lies after the spring change (29 March).
const zone = process.env.TZ;
const NOW = new Date("2026-03-25T10:00:00+01:00");
beforeAll(() => {
  process.env.TZ = "Europe/Berlin";
  vi.useFakeTimers({ now: NOW, toFake: ["Date"] });
});
afterAll(() => {
  vi.useRealTimers();
  process.env.TZ = zone;
});

const todo: StateType = {
  __typename: "StateProject",
  id: "s-todo",
  value: "Todo",
  position: 1,
  icon: 1,
};
const done: StateType = {
  __typename: "StateProject",
  id: "s-done",
  value: "COMPLETED",
  position: 2,
  icon: 4,
};
const person = (id: string, firstname: string) => ({
  __typename: "User" as const,
  id,
  firstname,
  lastname: "",
  profileImg: null,
});
const A = person("u-b", "Ann");
const B = person("u-a", "Bob");

function task(id: string, fields: Partial<Task> = {}): Task {
  return {
    __typename: "Task",
    id,
    name: `Task ${id}`,
    stateProject: { __typename: "StateProject", id: todo.id, value: todo.value, icon: todo.icon },
    project: { __typename: "Project", id: "p1", name: "Marketing" },
    users: [],
    deadline: null,
    positionSection: 0,
    positionDuedate: 0,
    positionAsignee: 0,
    ...fields,
  } as Task;
}

const filters = (
  group: FilterType["group"],
  more: Partial<FilterType> = {},
): Partial<FilterType> => ({
  search: "",
  filter: "all",
  group,
  order: "default",
  asc: true,
  completed: "week",
  ...more,
});

const columnsOf = (
  tasks: Task[],
  group: FilterType["group"],
  route: BoardRoute = { projectId: "p1", category: "tasks" },
  more = {},
) =>
  buildColumns({
    tasks,
    states: [todo, done],
    filters: filters(group, more),
    now: new Date(),
    route,
  });

const titles = (tasks: Task[], group: FilterType["group"], route?: BoardRoute) =>
  Object.fromEntries(
    columnsOf(tasks, group, route).map((c) => [c.value, c.tasks.map((t) => t.id)]),
  );

describe("due-date buckets", () => {
  it.each([
    ["today 23:59", "2026-03-25T23:59:00+01:00", "today"],
    ["tomorrow 00:00", "2026-03-26T00:00:00+01:00", "next7days"],
    ["midnight starting the seventh day", "2026-04-01T00:00:00+02:00", "next7days"],
    ["a minute after it", "2026-04-01T00:01:00+02:00", "later"],
    ["yesterday evening", "2026-03-24T20:00:00+01:00", "overdue"],
    ["earlier today", "2026-03-25T08:00:00+01:00", "today"],
    ["no deadline", null, "unassigned"],
    ["an unreadable deadline", "not a date", "unassigned"],
  ])("puts a task due %s into %s", (_label, deadline, bucket) => {
    expect(dueDateClass(deadline, new Date())).toBe(bucket);
    const placed = titles([task("t", { deadline })], "duedate");
    expect(placed[bucket]).toEqual(["t"]);
  });

  it("shows the buckets with Overdue third and leaves No Due Date off the home panel", () => {
    const tasks = [task("none")];
    expect(columnsOf(tasks, "duedate").map((c) => c.value)).toEqual([
      "today",
      "next7days",
      "overdue",
      "later",
      "unassigned",
    ]);
    const panel = columnsOf(tasks, "duedate", { projectId: undefined, category: undefined });
    expect(panel.map((c) => c.value)).toEqual(["today", "next7days", "overdue", "later"]);
    expect(panel.flatMap((c) => c.tasks)).toEqual([]);
  });

  it("gives new tasks the moment of grouping today and local midnights elsewhere", () => {
    const dates = Object.fromEntries(columnsOf([], "duedate").map((c) => [c.value, c.date]));
    expect(dates).toEqual({
      today: NOW.toISOString(),
      next7days: new Date("2026-04-01T00:00:00+02:00").toISOString(),
      overdue: new Date("2026-03-24T00:00:00+01:00").toISOString(),
      later: new Date("2026-04-08T00:00:00+02:00").toISOString(),
      unassigned: null,
    });
  });

  it("never shows a task in a completed state or without a project", () => {
    const completed = task("c", {
      deadline: "2026-03-25T12:00:00+01:00",
      stateProject: { __typename: "StateProject", id: done.id, value: "COMPLETED", icon: 4 },
      completedAt: NOW.toISOString(),
    });
    const orphan = task("o", { deadline: "2026-03-25T12:00:00+01:00", project: null });
    expect(columnsOf([completed, orphan], "duedate").flatMap((c) => c.tasks)).toEqual([]);
    expect(titles([completed], "section").COMPLETED).toEqual(["c"]);
  });
});

describe("section and assignee groupings", () => {
  it("hides a task whose state the project does not have", () => {
    const stray = task("x", {
      stateProject: { __typename: "StateProject", id: "gone", value: "Gone", icon: 1 },
    });
    const columns = columnsOf([stray, task("t")], "section");
    expect(columns.map((c) => [c.id, c.tasks.map((t) => t.id)])).toEqual([
      ["s-todo", ["t"]],
      ["s-done", []],
    ]);
  });

  it("puts (A, B) and (B, A) into one group titled in the first task's order", () => {
    const columns = columnsOf(
      [task("first", { users: [A, B] }), task("none"), task("second", { users: [B, A] })],
      "assignee",
    );
    expect(
      columns.map((c) => ({
        id: c.id,
        value: c.value,
        ids: c.ids,
        tasks: c.tasks.map((t) => t.id),
      })),
    ).toEqual([
      { id: "u-a-u-b", value: "Ann, Bob", ids: ["u-b", "u-a"], tasks: ["first", "second"] },
      { id: "no-assignees", value: "", ids: [], tasks: ["none"] },
    ]);
  });

  it("orders each column by the grouping's own position field, reversed when descending", () => {
    const tasks = [
      task("a", { positionSection: 3, positionAsignee: 1 }),
      task("b", { positionSection: 1, positionAsignee: 3 }),
      task("c", { positionSection: 2, positionAsignee: 2 }),
    ];
    expect(titles(tasks, "section").Todo).toEqual(["b", "c", "a"]);
    expect(columnsOf(tasks, "assignee")[0].tasks.map((t) => t.id)).toEqual(["a", "c", "b"]);
    expect(
      columnsOf(tasks, "section", undefined, { asc: false })[0].tasks.map((t) => t.id),
    ).toEqual(["a", "c", "b"]);
  });

  it("keeps only tasks whose name holds the trimmed search text, in any case", () => {
    const tasks = [task("a", { name: "Write the Launch post" }), task("b", { name: "Lunch" })];
    const shown = columnsOf(tasks, "section", undefined, { search: "  launch " });
    expect(shown[0].tasks.map((t) => t.id)).toEqual(["a"]);
  });
});

describe("column paging", () => {
  it("shows 40 tasks as 15, 30, 40 and announces 15 then 10", () => {
    const shown = [COLUMN_PAGE_SIZE];
    const announced = [moreToShow(shown[0], 40)];
    while (moreToShow(shown[shown.length - 1], 40) > 0) {
      shown.push(nextShownCount(shown[shown.length - 1], 40));
      announced.push(moreToShow(shown[shown.length - 1], 40));
    }
    expect(shown).toEqual([15, 30, 40]);
    expect(announced).toEqual([15, 10, 0]);
  });
});
