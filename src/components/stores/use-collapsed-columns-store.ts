import { create } from "zustand";
import { createJSONStorage, persist } from "zustand/middleware";

type CollapsedByProject = Record<string, Set<string>>;

interface CollapsedColumnsState {
  collapsedByProject: CollapsedByProject;
  isCollapsed: (projectId: string, columnId: string) => boolean;
  toggleCollapsed: (projectId: string, columnId: string) => void;
  setCollapsed: (projectId: string, columnId: string, collapsed: boolean) => void;
}

export const COLLAPSED_COLUMNS_STORAGE_KEY = "collapsed-columns-storage";

function withColumn(
  map: CollapsedByProject,
  projectId: string,
  columnId: string,
  collapsed: boolean,
) {
  const current = map[projectId] ?? new Set<string>();
  if (current.has(columnId) === collapsed) return map;
  const next = new Set(current);
  if (collapsed) next.add(columnId);
  else next.delete(columnId);
  return { ...map, [projectId]: next };
}

/** Stored sets are JSON arrays; anything else in storage reads as nothing collapsed. */
function revive(stored: unknown): CollapsedByProject {
  if (!stored || typeof stored !== "object" || Array.isArray(stored)) return {};
  const map: CollapsedByProject = {};
  for (const [projectId, columns] of Object.entries(stored)) {
    if (Array.isArray(columns))
      map[projectId] = new Set(columns.filter((c) => typeof c === "string"));
  }
  return map;
}

export const useCollapsedColumnsStore = create<CollapsedColumnsState>()(
  persist(
    (set, get) => ({
      collapsedByProject: {},
      isCollapsed: (projectId, columnId) =>
        get().collapsedByProject[projectId]?.has(columnId) ?? false,
      toggleCollapsed: (projectId, columnId) =>
        set((state) => ({
          collapsedByProject: withColumn(
            state.collapsedByProject,
            projectId,
            columnId,
            !state.collapsedByProject[projectId]?.has(columnId),
          ),
        })),
      setCollapsed: (projectId, columnId, collapsed) =>
        set((state) => ({
          collapsedByProject: withColumn(state.collapsedByProject, projectId, columnId, collapsed),
        })),
    }),
    {
      name: COLLAPSED_COLUMNS_STORAGE_KEY,
      version: 0,
      storage: createJSONStorage(() => localStorage, {
        replacer: (_key, value) => (value instanceof Set ? [...value] : value),
      }),
      partialize: ({ collapsedByProject }) => ({ collapsedByProject }),
      merge: (persisted, current) => ({
        ...current,
        collapsedByProject: revive(
          (persisted as { collapsedByProject?: unknown } | null)?.collapsedByProject,
        ),
      }),
    },
  ),
);
