import { afterAll, beforeAll, describe, expect, it, vi } from "vitest";

import {
  bucketDeadline,
  calculateNewPosition,
  calculateTaskDropPosition,
  filterItems,
  findHighestPosition,
  sortItems,
  sortProjects,
  sortSubtasks,
} from "./sorting";

// A zone with daylight saving; the clock sits just after the spring change (29 March 2026).
const zone = process.env.TZ;
beforeAll(() => {
  process.env.TZ = "Europe/Berlin";
  vi.useFakeTimers({ now: new Date("2026-03-30T10:00:00+02:00"), toFake: ["Date"] });
});
afterAll(() => {
  vi.useRealTimers();
  process.env.TZ = zone;
});

const completed = (completedAt: string | null) => ({
  __typename: "Task",
  id: "t",
  stateProject: { value: "Completed" },
  completedAt,
});

describe("completed window", () => {
  it.each([
    ["day", "2026-03-28T23:59:00+01:00", false],
    ["day", "2026-03-29T00:01:00+01:00", true],
    ["week", "2026-03-22T23:59:00+01:00", false],
    ["week", "2026-03-23T00:00:00+01:00", true],
    ["month", "2026-02-27T23:59:00+01:00", false],
    ["month", "2026-02-28T00:00:00+01:00", true],
    ["all", "2020-01-01T00:00:00Z", true],
  ])("%s shows a task completed at %s: %s", (window, at, shown) => {
    expect(filterItems(completed(at), { completed: window, filter: "all" })).toBe(shown);
  });

  it.each(["day", "week", "month"])(
    "hides a completed task without completedAt under %s",
    (window) => {
      expect(filterItems(completed(null), { completed: window, filter: "all" })).toBe(false);
    },
  );

  it("never hides an open task and shows a timeless completed one under all", () => {
    expect(
      filterItems({ stateProject: { value: "Todo" } }, { completed: "day", filter: "all" }),
    ).toBe(true);
    expect(filterItems(completed(null), { completed: "all", filter: "all" })).toBe(true);
  });
});

describe("filterItems", () => {
  const task = {
    priority: 2,
    sprint: { id: "s1" },
    tags: [{ id: "g1" }],
    users: [{ id: "u1" }],
    author: { id: "u2" },
    project: { id: "p1" },
  };
  const png = { type: "image/png", category: "media" };
  const pdf = { type: "application/pdf", category: "document", folder: { id: "f" } };
  it.each([
    [task, "high", true],
    [task, "normal", false],
    [task, "s1", true],
    [task, "g1", true],
    [task, "u1", true],
    [task, "u2", true],
    [task, "p1", true],
    [task, "zz", false],
    [task, undefined, false],
    [png, "media", true],
    [png, "photo", true],
    [png, "document", false],
    [pdf, "document", true],
    [pdf, "pdf", true],
    [pdf, "folder", true],
    [png, "folder", false],
  ])("%o under %s: %s", (item, filter, shown) => {
    expect(filterItems(item, { filter })).toBe(shown);
  });
});

describe("sortItems", () => {
  const ids = (items: Record<string, unknown>[], filters: Parameters<typeof sortItems>[2]) =>
    [...items].sort((a, b) => sortItems(a, b, filters)).map((i) => i.id);
  const tasks = [
    {
      __typename: "Task",
      id: "a",
      priority: 0,
      deadline: "2026-04-01T00:00:00Z",
      positionSection: 3,
      positionDuedate: 1,
    },
    {
      __typename: "Task",
      id: "b",
      priority: null,
      deadline: null,
      positionSection: 1,
      positionDuedate: 3,
    },
    {
      __typename: "Task",
      id: "c",
      priority: 2,
      deadline: "2026-05-01T00:00:00Z",
      positionSection: 2,
      positionDuedate: 2,
    },
  ];
  it.each([
    [{ order: "priority", asc: true }, ["a", "b", "c"]],
    [{ order: "duedate", asc: true }, ["c", "a", "b"]],
    [{ order: "duedate", asc: false }, ["b", "a", "c"]],
    [{ order: "default", group: "section" }, ["b", "c", "a"]],
    [{ order: "default", group: "duedate" }, ["a", "c", "b"]],
  ] as const)("%o", (filters, expected) => {
    expect(ids(tasks, filters)).toEqual(expected);
  });

  it("orders files newest first by default and reverses with asc false", () => {
    const files = [
      { __typename: "File", id: "old", createdAt: "2026-01-01T00:00:00Z" },
      { __typename: "File", id: "new", createdAt: "2026-03-01T00:00:00Z" },
    ];
    expect([
      ids(files, { order: "uploaded", asc: true }),
      ids(files, { order: "uploaded", asc: false }),
    ]).toEqual([
      ["new", "old"],
      ["old", "new"],
    ]);
  });
});

describe("navigation comparators", () => {
  // Only a missing position is unplaced; 0 is a place like any other.
  const order = (items: Record<string, unknown>[], compare: typeof sortProjects) =>
    [...items].sort(compare).map((item) => item.id);

  it.each([
    [
      "0 before 100, unplaced last",
      [{ id: "b", position: 100 }, { id: "none" }, { id: "a", position: 0 }],
      ["a", "b", "none"],
    ],
    [
      "null and missing are unplaced, the personal one first among them",
      [
        { id: "x", position: null },
        { id: "me", isPersonal: true },
        { id: "b", position: 200 },
        { id: "a", position: 100 },
      ],
      ["a", "b", "me", "x"],
    ],
    [
      "a negative position leads",
      [
        { id: "z", position: 0 },
        { id: "n", position: -100 },
        { id: "me", isPersonal: true, position: 50 },
      ],
      ["n", "z", "me"],
    ],
  ])("projects: %s", (_name, projects, expected) => {
    expect(order(projects, sortProjects)).toEqual(expected);
  });

  it.each([
    [
      "unplaced last, oldest first",
      [
        { id: "late", createdAt: "2026-02-01T00:00:00Z" },
        { id: "p2", userPosition: 2 },
        { id: "early", userPosition: null, createdAt: "2026-01-01T00:00:00Z" },
        { id: "p1", userPosition: 1 },
      ],
      ["p1", "p2", "early", "late"],
    ],
    [
      "0 is placed, before 1 and before the unplaced",
      [
        { id: "none", createdAt: "2026-01-01T00:00:00Z" },
        { id: "one", userPosition: 1 },
        { id: "zero", userPosition: 0, createdAt: "2026-03-01T00:00:00Z" },
      ],
      ["zero", "one", "none"],
    ],
  ])("subtasks: %s", (_name, subtasks, expected) => {
    expect(order(subtasks, sortSubtasks)).toEqual(expected);
  });

  it("keeps a space dragged to the front of [100, 200, 300] first", () => {
    const spaces = [
      { id: "a", position: 100 },
      { id: "b", position: 200 },
      { id: "c", position: 300 },
    ];
    const moved = { ...spaces[2], position: calculateNewPosition(spaces, 2, 0) };
    expect(order([spaces[0], spaces[1], moved], sortProjects)).toEqual(["c", "a", "b"]);
  });
});

describe("positions", () => {
  const projects = [{ position: 100 }, { position: 200 }, { position: 300 }];
  it.each([
    [[{ position: 5 }], 0, 0, 100],
    [projects, 2, 1, 150],
    [projects, 2, 0, 0],
    [projects, 0, 2, 400],
    [projects, 0, 1, 250],
    [[{}, {}], 0, 1, 100],
  ])("calculateNewPosition(%o, %i → %i) is %d", (items, from, to, expected) => {
    expect(calculateNewPosition(items, from, to)).toBe(expected);
  });

  const column = [{ positionSection: 2 }, { positionSection: 5 }, {}];
  it.each([
    [[], 0, 1],
    [column, 0, 1],
    [column, 1, 3.5],
    [column, 2, 3],
    [column, 3, 6],
    [[{}, {}], 2, 1],
  ])("a task dropped into %o at %i gets %d", (list, index, expected) => {
    expect(calculateTaskDropPosition(list, index, "positionSection")).toBe(expected);
  });

  it.each([
    [undefined, 0],
    [[], 0],
    [[{}, { positionDuedate: -4 }], -4],
    [[{ positionDuedate: 3 }, { positionDuedate: 7 }], 7],
  ])("findHighestPosition(%o) is %d", (list, expected) => {
    expect(findHighestPosition(list, "positionDuedate")).toBe(expected);
  });

  it.each([
    ["today", "2026-03-30T00:00:00+02:00"],
    ["overdue", "2026-03-29T00:00:00+01:00"],
    ["next7days", "2026-04-06T00:00:00+02:00"],
    ["unassigned", null],
  ])("a drop into %s sets the deadline to local midnight %s", (bucket, expected) => {
    expect(bucketDeadline(bucket)).toBe(expected && new Date(expected).toISOString());
  });
});
