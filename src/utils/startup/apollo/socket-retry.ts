const BASE_DELAY_MS = 1000;
const MAX_DELAY_MS = 30_000;
const JITTER_SHARE = 0.2;

/**
 * Milliseconds to wait before reconnection attempt `retries` (0 for the first since the last
 * acknowledged connection): 1, 1, 2, 4, 8, 16, then 30 seconds, each plus up to a fifth more.
 * `random` returns a number in [0, 1).
 */
export function socketRetryDelay(retries: number, random: () => number = Math.random): number {
  const base = Math.min(BASE_DELAY_MS * 2 ** Math.max(0, retries - 1), MAX_DELAY_MS);
  const extra = Math.floor(random() * (Math.floor(base * JITTER_SHARE) + 1));
  return base + extra;
}

/**
 * The page-wide immediate-retry flag: user activity sets it, and the next reconnection wait
 * consumes it and is skipped.
 */
export const immediateRetry = {
  requested: false,
  request() {
    this.requested = true;
  },
  consume(): boolean {
    const requested = this.requested;
    this.requested = false;
    return requested;
  },
};

const RECOVERY_WINDOW_EVENTS = ["focus", "online", "click", "keydown"] as const;
let listenersAttached = false;

/** Attaches the activity listeners that ask for an immediate reconnection; once per page. */
export function attachRecoveryListeners(target: Window = window): void {
  if (listenersAttached) return;
  listenersAttached = true;
  const request = () => immediateRetry.request();
  for (const type of RECOVERY_WINDOW_EVENTS) target.addEventListener(type, request);
  target.document.addEventListener("visibilitychange", () => {
    if (target.document.visibilityState === "visible") request();
  });
}

/** The wait before a reconnection attempt, skipped once after user activity. */
export function waitBeforeRetry(
  retries: number,
  sleep: (ms: number) => Promise<void> = (ms) => new Promise((done) => setTimeout(done, ms)),
): Promise<void> {
  if (immediateRetry.consume()) return Promise.resolve();
  return sleep(socketRetryDelay(retries));
}
