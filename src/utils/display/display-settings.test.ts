import { act, renderHook } from "@testing-library/react";
import { afterEach, describe, expect, it } from "vitest";

import { displayStorageKey, readDisplay, useDisplay } from "./display-settings";

afterEach(() => localStorage.clear());

describe("display settings", () => {
  it.each([
    ["not JSON", "{oops"],
    ["an array", "[1,2]"],
    ["a number", "42"],
    ["null", "null"],
  ])("stored value that is %s falls back to the defaults", (_name, raw) => {
    localStorage.setItem("filters_p1_tasks", raw);
    expect(readDisplay("task", { projectId: "p1" })).toEqual({
      search: "",
      grid: true,
      filter: "all",
      group: "section",
      order: "default",
      asc: true,
      completed: "week",
    });
  });

  it("lays stored values over the defaults, ignoring mistyped ones", () => {
    localStorage.setItem(
      "filters_overview_files",
      JSON.stringify({ order: "name", asc: "no", group: "x", search: "q" }),
    );
    expect(readDisplay("file")).toMatchObject({
      order: "name",
      asc: true,
      group: "duedate",
      search: "",
    });
  });

  it.each([
    ["task", "p1", "filters_p1_tasks"],
    ["file", "p1", "filters_p1_files"],
    ["folder", null, "filters_overview_docs"],
  ] as const)("%s list of %s is stored under %s", (kind, project, key) => {
    expect(displayStorageKey(kind, project)).toBe(key);
  });

  it("stores every change without the search text and forces the grouping outside a project", () => {
    const { result } = renderHook(() =>
      useDisplay({ type: "file", projectId: "p1", category: "files" }),
    );
    act(() =>
      result.current.handleFilter({
        ...result.current.filters,
        search: "cat",
        grid: true,
        order: "name",
      }),
    );
    expect(JSON.parse(localStorage.getItem("filters_p1_files") ?? "{}")).not.toHaveProperty(
      "search",
    );
    expect(result.current.filters).toMatchObject({
      search: "cat",
      grid: true,
      order: "name",
      group: "section",
    });

    const outside = renderHook(() =>
      useDisplay({ type: "task", projectId: null, category: "tasks" }),
    );
    act(() =>
      outside.result.current.handleFilter({
        ...outside.result.current.filters,
        group: "assignee",
        grid: true,
      }),
    );
    expect(outside.result.current.filters).toMatchObject({ group: "duedate", grid: false });
  });

  it("re-reads the stored settings when the project changes and keeps the search text", () => {
    localStorage.setItem(
      "filters_p2_tasks",
      JSON.stringify({ order: "priority", group: "assignee" }),
    );
    const { result, rerender } = renderHook(
      ({ projectId }) => useDisplay({ type: "task", projectId, category: "tasks" }),
      { initialProps: { projectId: "p1" } },
    );
    act(() =>
      result.current.handleFilter({ ...result.current.filters, search: "bug", order: "name" }),
    );
    rerender({ projectId: "p2" });
    expect(result.current.filters).toMatchObject({
      search: "bug",
      order: "priority",
      group: "assignee",
    });
  });
});
