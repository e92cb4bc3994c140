/**
 * A label for a host window opened without one: "window-", the time in milliseconds, "-" and
 * the hexadecimal digits of a random fraction. The host grants such windows no commands.
 */
export function makeWindowLabel(now: number = Date.now(), random: number = Math.random()): string {
  const digits = random.toString(16).split(".")[1] ?? "0";
  return `window-${now}-${digits}`;
}
