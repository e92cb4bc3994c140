// The baseline board's rebuild schedule: every rebuild, the first included, builds all columns
// at once inside the effect that asks for it, with no yielding and no waiting for idle time.
import { buildColumns } from "../../src/utils/board/build-columns";
import type { RebuildJob } from "../../src/utils/board/schedule-rebuild";

export {
  IDLE_ABOVE_TASKS,
  IDLE_TIMEOUT_MS,
  YIELD_ABOVE_TASKS,
  type RebuildJob,
  type RebuildScheduler,
} from "../../src/utils/board/schedule-rebuild";

export function startRebuild({ inputs, apply }: RebuildJob): () => void {
  apply(buildColumns({ ...inputs, now: new Date() }));
  return () => {};
}
