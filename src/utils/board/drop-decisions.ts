// What a drop on the board means, decided from the drag report and the columns as last shown.
// The drag hook carries the decision out: it writes the cache and sends the mutation.
import type { GroupKey } from "../../js/types";
import { bucketDeadline, calculateTaskDropPosition, positionFieldOf } from "../helpers/sorting";
import type { BoardColumn } from "./build-columns";

/** The drop list kinds of the board. */
export const DROP_KIND = { column: "state", card: "task" } as const;
/** The id of the board's one column list. */
export const BOARD_DROP_ID = "board";

/** The part of the drag kit's report the board reads. */
export interface DropReport {
  draggableId: string;
  type?: string;
  source: { droppableId: string; index: number };
  destination?: { droppableId: string; index: number } | null;
}

export interface ColumnReorder {
  kind: "columns";
  /** The columns in their new order, renumbered 1, 2, 3 ... */
  columns: BoardColumn[];
  ids: string[];
  positions: number[];
}

export interface CardMove {
  kind: "card";
  /** The board's columns with the card already in its new place. */
  columns: BoardColumn[];
  variables: Record<string, unknown> & { id: string };
}

export type DropDecision = { kind: "none" } | ColumnReorder | CardMove;

const NOTHING: DropDecision = { kind: "none" };

function reorderColumns(columns: readonly BoardColumn[], from: number, to: number): ColumnReorder {
  const next = columns.slice();
  const [moved] = next.splice(from, 1);
  next.splice(to, 0, moved);
  const renumbered = next.map((column, index) => ({ ...column, position: index + 1 }));
  return {
    kind: "columns",
    columns: renumbered,
    ids: renumbered.map((column) => column.id),
    positions: renumbered.map((column) => column.position),
  };
}

/** The fields besides the position that a drop into `target` sets in the grouping. */
function groupingFields(group: GroupKey | undefined, target: BoardColumn, now: Date) {
  switch (group) {
    case "duedate":
      return { deadline: bucketDeadline(target.value, now) };
    case "assignee":
      return { users: target.ids ?? [] };
    case "section":
    case undefined:
      return { stateProject: target.id };
    default:
      return {};
  }
}

/**
 * Decides what a drop does.
 * @param report the drag kit's report at the end of the drag
 * @param columns the columns as last shown
 * @param group the board's grouping; columns move only in "section"
 * @param now the clock, for the due-date buckets' deadlines
 */
export function decideDrop(
  report: DropReport,
  columns: readonly BoardColumn[],
  group: GroupKey | undefined,
  now: Date,
): DropDecision {
  const { source, destination } = report;
  if (!destination) return NOTHING;
  if (destination.droppableId === source.droppableId && destination.index === source.index)
    return NOTHING;

  if (report.type === DROP_KIND.column) {
    if (group !== "section") return NOTHING;
    if (!columns[source.index]) return NOTHING;
    return reorderColumns(columns, source.index, destination.index);
  }
  if (report.type !== DROP_KIND.card) return NOTHING;

  const from = columns.findIndex((column) => column.id === source.droppableId);
  const to = columns.findIndex((column) => column.id === destination.droppableId);
  if (from === -1 || to === -1) return NOTHING;
  const moved = columns[from].tasks[source.index];
  if (!moved) return NOTHING;

  // The destination's tasks as shown before the drop, without the moved one.
  const targetTasks = columns[to].tasks.filter((task) => task.id !== moved.id);
  const field = positionFieldOf(group);
  const position = calculateTaskDropPosition(targetTasks, destination.index, field);

  const next = columns.map((column) => ({ ...column, tasks: column.tasks.slice() }));
  next[from].tasks.splice(source.index, 1);
  next[to].tasks.splice(destination.index, 0, { ...moved, [field]: position });

  return {
    kind: "card",
    columns: next,
    variables: { id: moved.id, [field]: position, ...groupingFields(group, columns[to], now) },
  };
}
