import { beforeEach, describe, expect, it, vi } from "vitest";
import { EventNames } from "./event-names";
import { clearTrackedEvents, createTrack, getTrackedEvents, type TrackerDeps } from "./track";

function tracker(overrides: Partial<TrackerDeps> = {}) {
  const pending: Array<() => void> = [];
  const deps: TrackerDeps = {
    isDevelopment: false,
    currentPath: () => "/overview/tasks",
    send: vi.fn(),
    schedule: (work) => pending.push(work),
    debug: vi.fn(),
    ...overrides,
  };
  const runIdle = () => pending.splice(0).forEach((work) => work());
  return { track: createTrack(deps), deps, runIdle };
}

describe("track", () => {
  beforeEach(() => {
    clearTrackedEvents();
  });

  it("sends the event with the current path, every value as text, once the page is idle", () => {
    const { track, deps, runIdle } = tracker();
    track(EventNames.TASK_CREATED, { taskId: "t1", count: 2, done: false, tags: ["a"] });
    expect(deps.send).not.toHaveBeenCalled();
    runIdle();
    expect(deps.send).toHaveBeenCalledExactlyOnceWith("task_created", {
      path: "/overview/tasks",
      taskId: "t1",
      count: "2",
      done: "false",
      tags: '["a"]',
    });
  });

  it("lets the caller's path win over the current one, and keeps the order of calls", () => {
    const { track, deps, runIdle } = tracker();
    track(EventNames.UI_VIEW_CHANGED, { path: "/custom" });
    track(EventNames.UI_SIDEBAR_TOGGLED);
    runIdle();
    expect(vi.mocked(deps.send).mock.calls).toEqual([
      ["ui_view_changed", { path: "/custom" }],
      ["ui_sidebar_toggled", { path: "/overview/tasks" }],
    ]);
  });

  it("prints to the debug console and sends nothing in a development build", () => {
    const { track, deps, runIdle } = tracker({ isDevelopment: true });
    track(EventNames.AUTH_LOGOUT, { userId: "u1" });
    runIdle();
    expect(deps.send).not.toHaveBeenCalled();
    expect(deps.debug).toHaveBeenCalledExactlyOnceWith("[Analytics] auth_logout", {
      path: "/overview/tasks",
      userId: "u1",
    });
  });

  it("never carries passwords or tokens, however deep", () => {
    const { track, deps, runIdle } = tracker();
    track(EventNames.USER_PROFILE_UPDATED, {
      password: "hunter2",
      variables: { id: "u1", newPassword: "x", apiToken: "y", email: "ada@quorvia.invalid" },
    });
    runIdle();
    const sent = vi.mocked(deps.send).mock.calls[0][1];
    expect(sent).toEqual({
      path: "/overview/tasks",
      variables: JSON.stringify({ id: "u1", email: "ada@quorvia.invalid" }),
    });
    expect(JSON.stringify(getTrackedEvents())).not.toMatch(/hunter2|newPassword|apiToken/);
  });

  it("records every event in the page's list, in development builds too", () => {
    tracker({ isDevelopment: true }).track(EventNames.DOC_CREATED, { docId: "d1" });
    tracker().track(EventNames.DOC_DELETED);
    expect(getTrackedEvents()).toEqual([
      { name: "doc_created", properties: { path: "/overview/tasks", docId: "d1" } },
      { name: "doc_deleted", properties: { path: "/overview/tasks" } },
    ]);
    expect(window.__trackedEvents).toBe(getTrackedEvents());
  });
});

describe("EventNames", () => {
  it("declares the 64 product events, each once, from first to last", () => {
    const names = Object.values(EventNames);
    expect(names).toHaveLength(64);
    expect(new Set(names).size).toBe(64);
    expect(names[0]).toBe("auth_signup_started");
    expect(names[63]).toBe("ui_column_visibility_toggled");
    for (const name of names) expect(name).toMatch(/^[a-z]+(_[a-z]+)+$/);
  });
});
