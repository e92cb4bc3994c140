import { afterAll, beforeAll, describe, expect, it, vi } from "vitest";

import type { GroupKey, Task } from "../../js/types";
import type { BoardColumn } from "./build-columns";
import { decideDrop, type CardMove, type DropReport } from "./drop-decisions";

const zone = process.env.TZ;
beforeAll(() => {
  process.env.TZ = "Europe/Berlin";
  vi.useFakeTimers({ now: new Date("2026-03-25T10:00:00+01:00"), toFake: ["Date"] });
});
afterAll(() => {
  vi.useRealTimers();
  process.env.TZ = zone;
});

const task = (id: string, position?: number): Task =>
  ({ __typename: "Task", id, name: id, positionSection: position }) as Task;

const column = (id: string, tasks: Task[] = [], extra: Partial<BoardColumn> = {}): BoardColumn => ({
  id,
  value: id,
  position: 1,
  icon: 1,
  tasks,
  ...extra,
});

const card = (
  from: string,
  fromIndex: number,
  to: string,
  toIndex: number,
  id = "x",
): DropReport => ({
  draggableId: id,
  type: "task",
  source: { droppableId: from, index: fromIndex },
  destination: { droppableId: to, index: toIndex },
});

const decide = (report: DropReport, columns: BoardColumn[], group: GroupKey = "section") =>
  decideDrop(report, columns, group, new Date());

const abc = () => [
  column("col", [task("A", 1), task("B", 2), task("C", 3)]),
  column("other", [task("X", 7)]),
];

describe("card drops on [A 1, B 2, C 3]", () => {
  it.each([
    ["a card from another column at index 0", card("other", 0, "col", 0), 0, ["X", "A", "B", "C"]],
    [
      "a card from another column at index 1",
      card("other", 0, "col", 1),
      1.5,
      ["A", "X", "B", "C"],
    ],
    ["a card from another column at index 3", card("other", 0, "col", 3), 4, ["A", "B", "C", "X"]],
    ["A to the last index", card("col", 0, "col", 2), 4, ["B", "C", "A"]],
    ["C to index 0", card("col", 2, "col", 0), 0, ["C", "A", "B"]],
    ["A to index 1", card("col", 0, "col", 1), 2.5, ["B", "A", "C"]],
  ])("%s gives %d", (_label, report, position, order) => {
    const decision = decide(report, abc()) as CardMove;
    expect(decision.kind).toBe("card");
    expect(decision.variables.positionSection).toBe(position);
    expect(decision.variables.stateProject).toBe("col");
    expect(decision.columns[0].tasks.map((t) => t.id)).toEqual(order);
  });

  it("gives 1 in an empty column and counts a task without a position as 1", () => {
    const empty = decide(card("col", 0, "void", 0), [...abc(), column("void")]) as CardMove;
    expect(empty.variables.positionSection).toBe(1);
    const unplaced = [column("col", [task("A"), task("B", 3)]), column("other", [task("X", 7)])];
    const between = decide(card("other", 0, "col", 1), unplaced) as CardMove;
    expect(between.variables.positionSection).toBe(2);
  });

  it("leaves the columns it was given untouched", () => {
    const columns = abc();
    decide(card("col", 0, "col", 2), columns);
    expect(columns[0].tasks.map((t) => t.id)).toEqual(["A", "B", "C"]);
  });
});

describe("what a drop sends in each grouping", () => {
  const buckets = () => [
    column("2", [{ ...task("soon"), positionDuedate: 5 } as Task], { value: "next7days" }),
    column("5", [], { value: "unassigned" }),
  ];
  it("sends the bucket's local midnight within its own bucket and null into No Due Date", () => {
    const within = decide(
      { ...card("2", 0, "2", 1), destination: { droppableId: "2", index: 1 } },
      [column("2", [task("soon"), task("late")], { value: "next7days" })],
      "duedate",
    ) as CardMove;
    expect(within.variables.deadline).toBe(new Date("2026-04-01T00:00:00+02:00").toISOString());
    expect(within.variables).toHaveProperty("positionDuedate");
    const cleared = decide(card("2", 0, "5", 0), buckets(), "duedate") as CardMove;
    expect(cleared.variables).toEqual({ id: "soon", positionDuedate: 1, deadline: null });
  });

  it("sends the group's assignees, and an empty list into No Assignees", () => {
    const groups = [
      column("u1", [task("mine")], { ids: ["u1"] }),
      column("no-assignees", [], { ids: [] }),
    ];
    const decision = decide(card("u1", 0, "no-assignees", 0), groups, "assignee") as CardMove;
    expect(decision.variables).toEqual({ id: "mine", positionAsignee: 1, users: [] });
  });

  it.each([
    ["a drop outside every list", { ...card("col", 0, "col", 1), destination: null }],
    ["a drop where it started", card("col", 1, "col", 1)],
    ["a drop into a column the board no longer has", card("col", 0, "gone", 0)],
    ["a drop from a column the board no longer has", card("gone", 0, "col", 0)],
  ])("ignores %s", (_label, report) => {
    expect(decide(report as DropReport, abc())).toEqual({ kind: "none" });
  });
});

describe("column drops", () => {
  const four = () => ["s1", "s2", "s3", "s4"].map((id, i) => column(id, [], { position: i + 1 }));
  const columnDrop = (from: number, to: number): DropReport => ({
    draggableId: `s${from + 1}`,
    type: "state",
    source: { droppableId: "board", index: from },
    destination: { droppableId: "board", index: to },
  });

  it("moves the third of four to the front and sends positions 1 to 4 in the new order", () => {
    expect(decide(columnDrop(2, 0), four())).toMatchObject({
      kind: "columns",
      ids: ["s3", "s1", "s2", "s4"],
      positions: [1, 2, 3, 4],
    });
  });

  it.each<GroupKey>(["duedate", "assignee"])(
    "does not move columns in the %s grouping",
    (group) => {
      expect(decide(columnDrop(2, 0), four(), group)).toEqual({ kind: "none" });
    },
  );
});
