/**
 * Runs the callback when the browser is idle, at the latest after `timeout` milliseconds.
 * Where the browser has no idle callbacks (WebKit), a short timer stands in.
 */
export function runWhenIdle(callback: () => void, timeout: number): () => void {
  if (typeof window.requestIdleCallback === "function") {
    const handle = window.requestIdleCallback(() => callback(), { timeout });
    return () => window.cancelIdleCallback(handle);
  }
  const handle = window.setTimeout(callback, 1);
  return () => window.clearTimeout(handle);
}
