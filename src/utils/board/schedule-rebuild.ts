// When the board's columns are rebuilt: at once for small boards, in steps that give the event
// loop back for big ones, and for the first build of a very big board in idle time.
import { runWhenIdle } from "../startup/run-when-idle";
import {
  groupIntoColumns,
  keepShownTasks,
  type BoardColumn,
  type ColumnInputs,
} from "./build-columns";

/** Above this many tasks a rebuild yields to the event loop between its steps. */
export const YIELD_ABOVE_TASKS = 200;
/** Above this many tasks the first build waits for idle time, at most IDLE_TIMEOUT_MS. */
export const IDLE_ABOVE_TASKS = 300;
export const IDLE_TIMEOUT_MS = 500;

export interface RebuildJob {
  inputs: Omit<ColumnInputs, "now">;
  /** The board has no columns yet. */
  first: boolean;
  /** Receives the columns unless the job was cancelled before they were ready. */
  apply: (columns: BoardColumn[]) => void;
}

export interface RebuildScheduler {
  yieldToLoop: () => Promise<void>;
  whenIdle: (callback: () => void, timeout: number) => () => void;
  now: () => Date;
}

const browserScheduler: RebuildScheduler = {
  yieldToLoop: () => new Promise((resolve) => setTimeout(resolve, 0)),
  whenIdle: runWhenIdle,
  now: () => new Date(),
};

/**
 * Starts one rebuild.
 * @returns cancels it: a rebuild whose inputs changed never applies its stale columns
 */
export function startRebuild(
  { inputs, first, apply }: RebuildJob,
  scheduler: RebuildScheduler = browserScheduler,
): () => void {
  let cancelled = false;
  let cancelIdle: (() => void) | null = null;
  const big = inputs.tasks.length > YIELD_ABOVE_TASKS;

  const run = async (inIdleTime: boolean) => {
    if (big && !inIdleTime) await scheduler.yieldToLoop();
    if (cancelled) return;
    const now = scheduler.now();
    const kept = keepShownTasks(inputs.tasks, inputs.filters, now);
    if (big) await scheduler.yieldToLoop();
    if (cancelled) return;
    const columns = groupIntoColumns(kept, inputs.states, inputs.filters, now, inputs.route);
    if (!cancelled) apply(columns);
  };

  if (first && inputs.tasks.length > IDLE_ABOVE_TASKS) {
    cancelIdle = scheduler.whenIdle(() => void run(true), IDLE_TIMEOUT_MS);
  } else {
    void run(false);
  }
  return () => {
    cancelled = true;
    cancelIdle?.();
  };
}
