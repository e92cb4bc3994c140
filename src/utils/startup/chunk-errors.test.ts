import { afterEach, describe, expect, it, vi } from "vitest";
import { handleChunkLoadErrors, RELOAD_ATTEMPTED_KEY } from "./chunk-errors";

/** A window stand-in: events, a session store and a document still loading. */
function fakeWindow() {
  const target = new EventTarget();
  const store = new Map<string, string>();
  return Object.assign(target, {
    sessionStorage: {
      getItem: (key: string) => store.get(key) ?? null,
      setItem: (key: string, value: string) => void store.set(key, value),
      removeItem: (key: string) => void store.delete(key),
    },
    document: { readyState: "loading" },
    store,
  });
}

function uncaught(message: string) {
  return new ErrorEvent("error", { message, cancelable: true });
}

function rejected(message: string) {
  const event = new Event("unhandledrejection", { cancelable: true });
  return Object.assign(event, { reason: new Error(message) });
}

describe("handleChunkLoadErrors", () => {
  afterEach(() => vi.restoreAllMocks());

  it.each([
    ["an uncaught error", uncaught],
    ["an unhandled rejection", rejected],
  ])("reloads once for stale code in %s, until the page has loaded", (_case, makeEvent) => {
    vi.spyOn(console, "warn").mockImplementation(() => {});
    const win = fakeWindow();
    const reload = vi.fn();
    handleChunkLoadErrors(win as unknown as Window, reload);

    const first = makeEvent("Failed to fetch dynamically imported module: /assets/a.js");
    win.dispatchEvent(first);
    expect(reload).toHaveBeenCalledTimes(1);
    expect(first.defaultPrevented).toBe(true);
    expect(win.store.get(RELOAD_ATTEMPTED_KEY)).toBe("true");

    const second = makeEvent("Importing a module script failed.");
    win.dispatchEvent(second);
    expect(reload).toHaveBeenCalledTimes(1);
    expect(second.defaultPrevented).toBe(true);

    win.dispatchEvent(new Event("load"));
    expect(win.store.has(RELOAD_ATTEMPTED_KEY)).toBe(false);
  });

  it.each(["Failed to fetch", "Loading chunk 4 failed", "x is undefined"])(
    "leaves %j to the error reporting",
    (message) => {
      const win = fakeWindow();
      const reload = vi.fn();
      handleChunkLoadErrors(win as unknown as Window, reload);
      const event = uncaught(message);
      win.dispatchEvent(event);
      expect(reload).not.toHaveBeenCalled();
      expect(event.defaultPrevented).toBe(false);
    },
  );
});
