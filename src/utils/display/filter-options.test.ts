import i18next from "i18next";
import { beforeAll, describe, expect, it } from "vitest";
import { filterChoices, filterLabel, subChoices, type FilterContext } from "./filter-options";

const context: FilterContext = {
  currentUserId: "me",
  members: [
    { id: "me", firstname: "Ada" },
    { id: "u2", firstname: "Grace" },
  ],
  lists: [{ id: "l1", name: "Sprint 4" }],
  tags: [{ id: "t1", name: "bug" }],
  projects: [{ id: "p1", name: "Launch" }],
};

const t = i18next.t.bind(i18next);

beforeAll(async () => {
  if (!i18next.isInitialized) await i18next.init({ lng: "en", resources: {} });
});

describe("filterLabel", () => {
  it.each([
    ["task", "all", "All Tasks"],
    ["file", "all", "All Files"],
    ["doc", "all", "All Docs"],
    ["task", "me", "My Tasks"],
    ["file", "me", "My Files"],
    ["doc", "me", "My Files"],
    ["task", "u2", "Tasks from Grace"],
    ["file", "u2", "Files from Grace"],
    ["task", "l1", "List Sprint 4"],
    ["task", "t1", "Tag bug"],
    ["task", "urgent", "Priority Urgent"],
    ["doc", "p1", "Launch"],
    ["file", "media", "All Media"],
    ["file", "document", "All Documents"],
    ["file", "pdf", "Pdf"],
    ["task", "overdue", "Overdue"],
    ["file", "l1", "L1"],
  ] as const)("%s list, %s: %s", (kind, key, label) => {
    expect(filterLabel(kind, key, context, t)).toBe(label);
  });
});

describe("filterChoices and subChoices", () => {
  it("offers each list kind its own groups", () => {
    const tasks = filterChoices("task", context, t);
    expect(tasks.filterByPriority.map((c) => c.label)).toEqual(["Low", "Normal", "High", "Urgent"]);
    expect(tasks.filterByList).toEqual([{ key: "l1", label: "List Sprint 4" }]);
    expect(tasks.filterByUser.map((c) => c.label)).toEqual(["My Tasks", "Tasks from Grace"]);
    expect(tasks.filterByType).toEqual([]);

    const files = filterChoices("file", context, t);
    expect(files.filterByType.map((c) => c.key)).toEqual([
      "media",
      "photo",
      "video",
      "story",
      "document",
      "pdf",
      "text",
      "folder",
    ]);
    const docs = filterChoices("doc", context, t);
    expect(docs.filterBySpace).toEqual([{ key: "p1", label: "Launch" }]);
    expect(docs.filterByUser).toEqual([]);
  });

  it("falls back to the kind's default choices", () => {
    const tasks = filterChoices("task", context, t);
    expect(subChoices("task", "priority", tasks)).toBe(tasks.filterByPriority);
    expect(subChoices("task", "type", tasks)).toBe(tasks.filterByUser);
    expect(subChoices("task", "user", tasks)).toBe(tasks.filterByUser);
    const docs = filterChoices("doc", context, t);
    expect(subChoices("doc", "anything", docs)).toBe(docs.filterBySpace);
  });
});
