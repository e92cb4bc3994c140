import { render, screen } from "@testing-library/react";
import { Suspense } from "react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { importWithRetry, lazyWithRetry } from "./lazy-with-retry";

const view = { default: () => <p>Loaded view</p> };

/** An import that fails with these errors in turn, then loads. */
function flakyImport(...failures: Error[]) {
  return vi.fn(async () => {
    const failure = failures.shift();
    if (failure) throw failure;
    return view;
  });
}

describe("importWithRetry", () => {
  let warn: ReturnType<typeof vi.spyOn>;
  beforeEach(() => {
    vi.useFakeTimers();
    warn = vi.spyOn(console, "warn").mockImplementation(() => {});
  });
  afterEach(() => {
    vi.useRealTimers();
    vi.restoreAllMocks();
  });

  it.each([
    "Failed to fetch dynamically imported module: /assets/Board-1.js",
    "Importing a module script failed.",
    "error loading dynamically imported module",
    "Failed to fetch",
    "Loading CHUNK 12 failed",
  ])("loads after one second when %j happened once", async (message) => {
    const importer = flakyImport(new Error(message));
    const reload = vi.fn();
    let loaded = false;
    void importWithRetry(importer, { reload }).then(() => (loaded = true));
    await vi.advanceTimersByTimeAsync(999);
    expect(loaded).toBe(false);
    await vi.advanceTimersByTimeAsync(1);
    expect(loaded).toBe(true);
    expect(importer).toHaveBeenCalledTimes(2);
    expect(warn.mock.calls).toEqual([["Chunk loading failed, retrying... (1 attempts left)"]]);
    expect(reload).not.toHaveBeenCalled();
  });

  it("reloads the page after a second chunk failure and never settles", async () => {
    const importer = flakyImport(new Error("Failed to fetch"), new Error("Failed to fetch"));
    const reload = vi.fn();
    const settled = vi.fn();
    void importWithRetry(importer, { reload }).then(settled, settled);
    await vi.advanceTimersByTimeAsync(60_000);
    expect(reload).toHaveBeenCalledTimes(1);
    expect(settled).not.toHaveBeenCalled();
    expect(warn).toHaveBeenLastCalledWith(
      "Chunk loading failed after retries. Reloading page to fetch latest version...",
    );
  });

  it("passes other errors on at once", async () => {
    const failure = new TypeError("x is not a function");
    const reload = vi.fn();
    await expect(importWithRetry(flakyImport(failure), { reload })).rejects.toBe(failure);
    expect(reload).not.toHaveBeenCalled();
  });
});

describe("lazyWithRetry", () => {
  it("shows the fallback until a retried chunk arrives", async () => {
    vi.spyOn(console, "warn").mockImplementation(() => {});
    const View = lazyWithRetry(flakyImport(new Error("Failed to fetch")), {
      wait: () => Promise.resolve(),
    });
    render(
      <Suspense fallback={<p>Loading</p>}>
        <View />
      </Suspense>,
    );
    expect(screen.getByText("Loading")).toBeTruthy();
    expect(await screen.findByText("Loaded view")).toBeTruthy();
    vi.restoreAllMocks();
  });
});
