import { afterEach, describe, expect, it, vi } from "vitest";
import { polyfillRequestIdleCallback } from "./polyfill-idle-callback";

describe("polyfillRequestIdleCallback", () => {
  afterEach(() => vi.useRealTimers());

  it("runs the callback after a millisecond with the time left of a 50 ms budget", () => {
    vi.useFakeTimers();
    const win = { setTimeout, clearTimeout } as unknown as Window;
    polyfillRequestIdleCallback(win);
    const seen: [boolean, number][] = [];
    win.requestIdleCallback((deadline) => {
      seen.push([deadline.didTimeout, deadline.timeRemaining()]);
      vi.advanceTimersByTime(60);
      seen.push([deadline.didTimeout, deadline.timeRemaining()]);
    });
    const cancelled = vi.fn();
    win.cancelIdleCallback(win.requestIdleCallback(cancelled));
    vi.advanceTimersByTime(1);
    expect(seen).toEqual([
      [false, 49],
      [false, 0],
    ]);
    expect(cancelled).not.toHaveBeenCalled();
  });
});
