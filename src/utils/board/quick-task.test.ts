import { describe, expect, it } from "vitest";

import type { GroupKey, Task } from "../../js/types";
import type { BoardColumn } from "./build-columns";
import { quickTaskVariables, type QuickTaskContext } from "./quick-task";

const placed = (section: number, duedate: number, asignee: number) =>
  ({
    id: `t${section}`,
    positionSection: section,
    positionDuedate: duedate,
    positionAsignee: asignee,
  }) as Task;

const column = (id: string, extra: Partial<BoardColumn> = {}): BoardColumn => ({
  id,
  value: id,
  position: 1,
  icon: 1,
  tasks: [placed(4, 9, 2), placed(7, 1, 5)],
  ...extra,
});

const context = (
  group: GroupKey,
  col: BoardColumn,
  more: Partial<QuickTaskContext> = {},
): QuickTaskContext => ({
  group,
  column: col,
  projectStates: [{ id: "first-state" }, { id: "second-state" }],
  projectId: "p1",
  listId: undefined,
  currentUserId: "me",
  ...more,
});

const TODAY = "2026-03-25T09:00:00.000Z";

describe("quick task variables", () => {
  it.each<[string, QuickTaskContext, Record<string, unknown>]>([
    [
      "a state column",
      context("section", column("second-state")),
      { stateProject: "second-state", deadline: null, users: ["me"] },
    ],
    [
      "the Today bucket",
      context("duedate", column("1", { value: "today", date: TODAY })),
      { stateProject: "first-state", deadline: TODAY, users: ["me"] },
    ],
    [
      "No Due Date",
      context("duedate", column("5", { value: "unassigned", date: null })),
      { stateProject: "first-state", deadline: null },
    ],
    [
      "an assignee group",
      context("assignee", column("a-b", { ids: ["b", "a"] })),
      { stateProject: "first-state", users: ["b", "a"], deadline: null },
    ],
    ["No Assignees", context("assignee", column("no-assignees", { ids: [] })), { users: [] }],
  ])("in %s", (_label, ctx, expected) => {
    expect(quickTaskVariables("  Draft  ", "c-id", "#FB8C72", ctx)).toMatchObject({
      id: "c-id",
      name: "  Draft  ",
      project: "p1",
      color: "#FB8C72",
      positionSection: 8,
      positionDuedate: 10,
      positionAsignee: 6,
      length: { hours: 0, days: 0, weeks: 0 },
      ...expected,
    });
  });

  it.each([
    ["a list", "l1", { sprint: "l1" }],
    ["the unassigned list", "unassigned", {}],
    ["no list", undefined, {}],
  ])("on the route of %s", (_label, listId, sprint) => {
    const variables = quickTaskVariables(
      "x",
      "id",
      "#fff",
      context("section", column("s"), { listId }),
    );
    expect("sprint" in variables ? { sprint: variables.sprint } : {}).toEqual(sprint);
  });

  it("places the first task of an empty column at 1 in all three groupings", () => {
    expect(
      quickTaskVariables("x", "id", "#fff", context("section", column("s", { tasks: [] }))),
    ).toMatchObject({ positionSection: 1, positionDuedate: 1, positionAsignee: 1 });
  });

  it("takes the personal project on the all-projects routes", () => {
    const ctx = context("duedate", column("1", { value: "today", date: TODAY }), {
      projectId: "personal",
    });
    expect(quickTaskVariables("x", "id", "#fff", ctx).project).toBe("personal");
  });
});
