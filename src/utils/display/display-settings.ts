// Per-list display settings, kept in local storage without the search text.
import { useCallback, useMemo, useState } from "react";

import type { FilterType, GroupKey } from "../../js/types";

export type DisplayKind = "task" | "file" | "doc" | "folder";
export type DisplayContext = { projectId?: string | null; category?: string | null };

const STORAGE_LIST: Record<DisplayKind, string> = {
  task: "tasks",
  file: "files",
  doc: "docs",
  folder: "docs",
};

export function displayStorageKey(kind: DisplayKind, projectId?: string | null): string {
  return `filters_${projectId || "overview"}_${STORAGE_LIST[kind]}`;
}

export function defaultDisplay(kind: DisplayKind, { projectId }: DisplayContext = {}): FilterType {
  const grid = kind === "task" ? !!projectId : kind === "doc";
  return {
    search: "",
    grid,
    filter: "all",
    group: projectId ? "section" : "duedate",
    order: "default",
    asc: true,
    completed: "week",
  };
}

const GROUPS: GroupKey[] = ["section", "duedate", "assignee"];

/** Stored values laid over the defaults; unreadable or mistyped values fall back to them. */
export function readDisplay(kind: DisplayKind, context: DisplayContext = {}): FilterType {
  const defaults = defaultDisplay(kind, context);
  let stored: unknown = null;
  try {
    stored = JSON.parse(localStorage.getItem(displayStorageKey(kind, context.projectId)) ?? "null");
  } catch {
    stored = null;
  }
  if (!stored || typeof stored !== "object" || Array.isArray(stored)) return defaults;
  const s = stored as Record<string, unknown>;
  return {
    ...defaults,
    grid: typeof s.grid === "boolean" ? s.grid : defaults.grid,
    filter: typeof s.filter === "string" ? s.filter : defaults.filter,
    group: GROUPS.includes(s.group as GroupKey) ? (s.group as GroupKey) : defaults.group,
    order: typeof s.order === "string" ? s.order : defaults.order,
    asc: typeof s.asc === "boolean" ? s.asc : defaults.asc,
    completed: typeof s.completed === "string" ? s.completed : defaults.completed,
  };
}

export function storeDisplay(
  kind: DisplayKind,
  filters: FilterType,
  projectId?: string | null,
): void {
  const { search: _search, ...rest } = filters;
  void _search;
  try {
    localStorage.setItem(displayStorageKey(kind, projectId), JSON.stringify(rest));
  } catch (error) {
    console.warn("[useDisplay] Could not store display settings:", error);
  }
}

/** The settings as the list applies them: some values are forced by where the list is shown. */
export function forceDisplay(
  kind: DisplayKind,
  filters: FilterType,
  context: DisplayContext,
): FilterType {
  const defaults = defaultDisplay(kind, context);
  const userGrid =
    context.category === "files" || (context.category === "tasks" && !!context.projectId);
  const group: GroupKey = !context.projectId
    ? "duedate"
    : !context.category
      ? "section"
      : filters.group;
  return { ...filters, grid: userGrid ? filters.grid : defaults.grid, group };
}

export function useDisplay({ type, projectId, category }: { type: DisplayKind } & DisplayContext) {
  const context = useMemo(() => ({ projectId, category }), [projectId, category]);
  const defaultFilters = useMemo(() => defaultDisplay(type, context), [type, context]);
  const storageKey = displayStorageKey(type, projectId);
  const [state, setState] = useState(() => ({ storageKey, settings: readDisplay(type, context) }));

  // Another project (or list kind) reads its own stored settings; the search text is kept.
  let settings = state.settings;
  if (state.storageKey !== storageKey) {
    settings = { ...readDisplay(type, context), search: state.settings.search };
    setState({ storageKey, settings });
  }

  const handleFilter = useCallback(
    (next: FilterType) => {
      setState({ storageKey, settings: next });
      storeDisplay(type, next, projectId);
    },
    [type, projectId, storageKey],
  );

  const filters = useMemo(() => forceDisplay(type, settings, context), [type, settings, context]);
  return { filters, defaultFilters, handleFilter };
}
