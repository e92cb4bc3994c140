const IDLE_BUDGET_MS = 50;

/** Gives browsers without idle callbacks (WebKit) a timer-based stand-in. */
export function polyfillRequestIdleCallback(win: Window = window): void {
  if (typeof win.requestIdleCallback === "function") return;
  win.requestIdleCallback = (callback: IdleRequestCallback) => {
    const start = Date.now();
    return win.setTimeout(
      () =>
        callback({
          didTimeout: false,
          timeRemaining: () => Math.max(0, IDLE_BUDGET_MS - (Date.now() - start)),
        }),
      1,
    );
  };
  win.cancelIdleCallback = (handle: number) => win.clearTimeout(handle);
}
