/**
 * Runs every tear-down step in order, each one even when an earlier one failed, and then
 * throws all their failures together, so that one stuck browser never leaves a service or a
 * directory behind.
 */
export async function tearDownAll(
  steps: ReadonlyArray<() => unknown>,
  what: string,
): Promise<void> {
  const failures: unknown[] = [];
  for (const step of steps) {
    try {
      await step();
    } catch (error) {
      failures.push(error);
    }
  }
  if (failures.length > 0) throw new AggregateError(failures, `tearing down ${what} failed`);
}
