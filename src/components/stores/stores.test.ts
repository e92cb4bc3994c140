import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";

import { useCollapsedColumnsStore } from "./use-collapsed-columns-store";
import { useDashboardStore } from "./use-dashboard-store";
import { timerElapsed, useTimerStore } from "./use-timer-store";

beforeEach(() => {
  vi.useFakeTimers({ now: 1_000_000, toFake: ["Date"] });
  useTimerStore.getState().resetTimer();
  useCollapsedColumnsStore.setState({ collapsedByProject: {} });
});
afterEach(() => {
  vi.useRealTimers();
  localStorage.clear();
});

const task = { id: "t1", name: "Write", color: "#FB8C72" };

describe("useTimerStore", () => {
  it.each([
    [
      "starting the running task again",
      () => useTimerStore.getState().startTimer(task),
      5000,
      true,
    ],
    ["resuming a running timer", () => useTimerStore.getState().resumeTimer(), 5000, true],
    [
      "starting another task",
      () => useTimerStore.getState().startTimer({ id: "t2", name: "Other" }),
      0,
      true,
    ],
    ["pausing", () => useTimerStore.getState().pauseTimer(), 5000, false],
    ["stopping", () => useTimerStore.getState().stopTimer(), 0, false],
  ])("%s", (_name, act, shown, running) => {
    useTimerStore.getState().startTimer(task);
    vi.advanceTimersByTime(5000);
    act();
    const state = useTimerStore.getState();
    expect([timerElapsed(state), state.isRunning]).toEqual([shown, running]);
  });

  it("pausing a paused timer changes nothing; resuming keeps the accumulated time", () => {
    const { startTimer, pauseTimer, resumeTimer } = useTimerStore.getState();
    startTimer(task);
    vi.advanceTimersByTime(3000);
    pauseTimer();
    vi.advanceTimersByTime(10_000);
    pauseTimer();
    resumeTimer();
    vi.advanceTimersByTime(2000);
    expect(timerElapsed(useTimerStore.getState())).toBe(5000);
  });

  it("continues a running timer from the stored start after a reload", async () => {
    useTimerStore.getState().startTimer(task);
    const stored = JSON.parse(localStorage.getItem("timer-storage") ?? "{}");
    expect(stored).toEqual({
      state: { activeTask: task, startTime: 1_000_000, elapsedTime: 0, isRunning: true },
      version: 0,
    });
    // A new page starts empty and reads the stored text back.
    const raw = localStorage.getItem("timer-storage") ?? "";
    useTimerStore.setState({ activeTask: null, startTime: null, isRunning: false });
    localStorage.setItem("timer-storage", raw);
    vi.advanceTimersByTime(60_000);
    await useTimerStore.persist.rehydrate();
    expect(timerElapsed(useTimerStore.getState())).toBe(60_000);
  });
});

describe("useCollapsedColumnsStore", () => {
  it("keeps a collapsed column of one project across a reload, stored as an array", async () => {
    useCollapsedColumnsStore.getState().toggleCollapsed("p1", "c1");
    expect(JSON.parse(localStorage.getItem("collapsed-columns-storage") ?? "{}")).toEqual({
      state: { collapsedByProject: { p1: ["c1"] } },
      version: 0,
    });
    const raw = localStorage.getItem("collapsed-columns-storage") ?? "";
    useCollapsedColumnsStore.setState({ collapsedByProject: {} });
    localStorage.setItem("collapsed-columns-storage", raw);
    await useCollapsedColumnsStore.persist.rehydrate();
    const { isCollapsed, collapsedByProject } = useCollapsedColumnsStore.getState();
    expect([
      isCollapsed("p1", "c1"),
      isCollapsed("p2", "c1"),
      collapsedByProject.p1 instanceof Set,
    ]).toEqual([true, false, true]);
  });

  it.each([
    ["{not json"],
    [JSON.stringify({ state: { collapsedByProject: { p1: "c1" } }, version: 0 })],
  ])("reads corrupt storage %s as nothing collapsed", async (raw) => {
    localStorage.setItem("collapsed-columns-storage", raw);
    vi.spyOn(console, "error").mockImplementation(() => {});
    await useCollapsedColumnsStore.persist.rehydrate();
    expect(useCollapsedColumnsStore.getState().isCollapsed("p1", "c1")).toBe(false);
  });

  it("replaces the set on every change and toggles back", () => {
    const { toggleCollapsed, setCollapsed } = useCollapsedColumnsStore.getState();
    toggleCollapsed("p1", "c1");
    const first = useCollapsedColumnsStore.getState().collapsedByProject.p1;
    setCollapsed("p1", "c2", true);
    toggleCollapsed("p1", "c1");
    const last = useCollapsedColumnsStore.getState().collapsedByProject.p1;
    expect([first === last, [...last]]).toEqual([false, ["c2"]]);
  });
});

describe("useDashboardStore", () => {
  it("opens and closes a modal", () => {
    useDashboardStore.getState().setModal("task", { id: "t1" });
    expect(useDashboardStore.getState().modal).toEqual({ type: "task", file: { id: "t1" } });
    useDashboardStore.getState().setModal();
    expect(useDashboardStore.getState().modal).toBeUndefined();
  });
});
