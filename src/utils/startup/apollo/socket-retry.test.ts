import { afterEach, describe, expect, it, vi } from "vitest";
import {
  attachRecoveryListeners,
  immediateRetry,
  socketRetryDelay,
  waitBeforeRetry,
} from "./socket-retry";
import { shouldRetrySocket, socketConnectionParams } from "./socket-client";

describe("socketRetryDelay", () => {
  const lowest = () => 0;
  const highest = () => 0.999999;
  it.each([
    [0, 1000, 1200],
    [1, 1000, 1200],
    [2, 2000, 2400],
    [3, 4000, 4800],
    [4, 8000, 9600],
    [5, 16_000, 19_200],
    [6, 30_000, 36_000],
    [20, 30_000, 36_000],
  ])("retry %i waits %i to %i ms", (retries, least, most) => {
    expect(socketRetryDelay(retries, lowest)).toBe(least);
    expect(socketRetryDelay(retries, highest)).toBe(most);
  });

  it("adds whole milliseconds only", () => {
    expect(Number.isInteger(socketRetryDelay(3, () => 0.123456))).toBe(true);
  });
});

describe("waitBeforeRetry", () => {
  afterEach(() => {
    immediateRetry.consume();
    vi.useRealTimers();
  });

  it("waits out the back-off without user activity", async () => {
    vi.useFakeTimers();
    vi.spyOn(Math, "random").mockReturnValue(0);
    let done = false;
    void waitBeforeRetry(2).then(() => (done = true));
    await vi.advanceTimersByTimeAsync(1999);
    expect(done).toBe(false);
    await vi.advanceTimersByTimeAsync(1);
    expect(done).toBe(true);
    vi.mocked(Math.random).mockRestore();
  });

  it.each([
    ["focus", () => window.dispatchEvent(new Event("focus"))],
    ["online", () => window.dispatchEvent(new Event("online"))],
    ["click", () => window.dispatchEvent(new MouseEvent("click"))],
    ["keydown", () => window.dispatchEvent(new KeyboardEvent("keydown"))],
    ["visibility", () => document.dispatchEvent(new Event("visibilitychange"))],
  ])("skips one wait after %s", async (_name, activity) => {
    attachRecoveryListeners();
    const sleep = vi.fn(() => Promise.resolve());
    activity();
    await waitBeforeRetry(6, sleep);
    expect(sleep).not.toHaveBeenCalled();
    await waitBeforeRetry(6, sleep);
    expect(sleep).toHaveBeenCalledTimes(1);
  });
});

describe("socket credentials", () => {
  it.each([
    [
      "ws-access-token=abc; user=%7B%22id%22%3A%221%22%7D",
      { authorization: "Bearer abc", user: "%7B%22id%22%3A%221%22%7D" },
      true,
    ],
    ["ws-access-token=abc", undefined, true],
    ["user=%7B%7D", undefined, false],
    ["", undefined, false],
  ])("with %j: parameters %j, retry %s", (cookies, params, retry) => {
    expect(socketConnectionParams(cookies)).toEqual(params);
    expect(shouldRetrySocket(cookies)).toBe(retry);
  });
});
