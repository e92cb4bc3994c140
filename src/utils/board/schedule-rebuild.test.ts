import { describe, expect, it, vi } from "vitest";

import type { StateType, Task } from "../../js/types";
import type { BoardColumn } from "./build-columns";
import { startRebuild, type RebuildScheduler } from "./schedule-rebuild";

const state = (id: string): StateType => ({
  __typename: "StateProject",
  id,
  value: id,
  position: 1,
  icon: 1,
});
const tasks = (count: number, stateId = "s1") =>
  Array.from({ length: count }, (_, i) => ({
    __typename: "Task",
    id: `t${i}`,
    name: `t${i}`,
    stateProject: { __typename: "StateProject", id: stateId },
    project: { id: "p" },
  })) as Task[];

function manualScheduler() {
  const pending: (() => void)[] = [];
  const idle: (() => void)[] = [];
  const scheduler: RebuildScheduler = {
    yieldToLoop: () => new Promise<void>((resolve) => pending.push(resolve)),
    whenIdle: (callback) => {
      idle.push(callback);
      return () => idle.splice(idle.indexOf(callback), 1);
    },
    now: () => new Date("2026-03-25T10:00:00Z"),
  };
  const flush = async () => {
    while (pending.length) {
      pending.shift()!();
      await Promise.resolve();
      await Promise.resolve();
    }
  };
  return { scheduler, pending, idle, flush };
}

const inputs = (list: Task[], stateId = "s1") => ({
  tasks: list,
  states: [state(stateId)],
  filters: { group: "section" as const, filter: "all" },
  route: { projectId: "p", category: "tasks" },
});

describe("rebuilding the columns", () => {
  it("applies a small board at once, without yielding", () => {
    const { scheduler, pending } = manualScheduler();
    const apply = vi.fn();
    startRebuild({ inputs: inputs(tasks(200)), first: false, apply }, scheduler);
    expect(apply).toHaveBeenCalledTimes(1);
    expect(pending).toHaveLength(0);
  });

  it("yields on a big board and drops a rebuild that a newer one replaced", async () => {
    const { scheduler, pending, flush } = manualScheduler();
    const applied: BoardColumn[][] = [];
    const cancelOld = startRebuild(
      { inputs: inputs(tasks(201, "old"), "old"), first: false, apply: (c) => applied.push(c) },
      scheduler,
    );
    expect(pending).toHaveLength(1);
    cancelOld();
    startRebuild(
      { inputs: inputs(tasks(201, "new"), "new"), first: false, apply: (c) => applied.push(c) },
      scheduler,
    );
    await flush();
    expect(applied.map((columns) => columns.map((c) => [c.id, c.tasks.length]))).toEqual([
      [["new", 201]],
    ]);
  });

  it("builds a very big first board in idle time and withdraws it when cancelled first", async () => {
    const { scheduler, idle, flush } = manualScheduler();
    const apply = vi.fn();
    const cancel = startRebuild({ inputs: inputs(tasks(301)), first: true, apply }, scheduler);
    expect(idle).toHaveLength(1);
    cancel();
    expect(idle).toHaveLength(0);
    startRebuild({ inputs: inputs(tasks(301)), first: true, apply }, scheduler);
    idle[0]();
    await flush();
    expect(apply).toHaveBeenCalledTimes(1);
  });
});
