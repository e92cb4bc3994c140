import { InMemoryCache, gql } from "@apollo/client";
import { describe, expect, it } from "vitest";

import {
  removeMultipleTasksFromCache,
  removeReactionCache,
  removeStateFromCache,
  removeTaskEventFromCache,
  removeTaskFromCache,
  removeTaskWithSubtasksFromCache,
} from "./delete-utils";
import { findStateProjectInCache } from "./find-utils";

const TASKS = gql`
  query Tasks($project: ID) {
    getTasks(project: $project) {
      id
      parentTask {
        id
      }
    }
  }
`;
const task = (id: string, parent: string | null = null) => ({
  __typename: "Task",
  id,
  parentTask: parent ? { __typename: "Task", id: parent } : null,
});

function seed() {
  const cache = new InMemoryCache();
  cache.writeQuery({
    query: TASKS,
    variables: { project: "p1" },
    data: { getTasks: [task("a"), task("a1", "a"), task("a1x", "a1"), task("b")] },
  });
  cache.writeQuery({ query: TASKS, data: { getTasks: [task("a"), task("a1", "a"), task("c")] } });
  return cache;
}
const lists = (cache: InMemoryCache) =>
  [{ project: "p1" }, {}].map((variables) =>
    cache
      .readQuery<{ getTasks: { id: string }[] }>({ query: TASKS, variables })
      ?.getTasks.map((t) => t.id),
  );

describe("task removals across variants", () => {
  it.each([
    [
      "one task",
      (c: InMemoryCache) => removeTaskFromCache(c, "a1"),
      [
        ["a", "a1x", "b"],
        ["a", "c"],
      ],
    ],
    [
      "several tasks",
      (c: InMemoryCache) => removeMultipleTasksFromCache(c, ["a", "c"]),
      [["a1", "a1x", "b"], ["a1"]],
    ],
    [
      "no tasks",
      (c: InMemoryCache) => removeMultipleTasksFromCache(c, []),
      [
        ["a", "a1", "a1x", "b"],
        ["a", "a1", "c"],
      ],
    ],
    [
      "a task with its direct subtasks",
      (c: InMemoryCache) => removeTaskWithSubtasksFromCache(c, "a"),
      [["a1x", "b"], ["c"]],
    ],
  ])("%s", (_name, remove, expected) => {
    const cache = seed();
    remove(cache);
    expect(lists(cache)).toEqual(expected);
  });

  it("turns the subtasks of a removed parent into top-level tasks so lists stay readable", () => {
    const cache = seed();
    removeTaskFromCache(cache, "a");
    const board = cache.readQuery<{ getTasks: { id: string; parentTask: unknown }[] }>({
      query: TASKS,
      variables: { project: "p1" },
    });
    expect(board?.getTasks.map((t) => [t.id, t.parentTask])).toEqual([
      ["a1", null],
      ["a1x", { __typename: "Task", id: "a1" }],
      ["b", null],
    ]);
  });

  it("keeps subtask entities that a list still reaches and evicts the parent", () => {
    const cache = seed();
    removeTaskWithSubtasksFromCache(cache, "a");
    const store = cache.extract();
    expect(store["Task:a"]).toBeUndefined();
    expect(store["Task:a1x"]).toBeDefined();
  });
});

describe("other removals", () => {
  it("removes the task deadline entry from every agenda variant", () => {
    const cache = new InMemoryCache();
    const Q = gql`
      query {
        getEventsTasks {
          location
          title
        }
      }
    `;
    cache.writeQuery({
      query: Q,
      data: {
        getEventsTasks: [
          { __typename: "EventCalendar", location: "t1", title: "x" },
          { __typename: "EventCalendar", location: "t2", title: "y" },
        ],
      },
    });
    removeTaskEventFromCache(cache, "t1");
    expect(
      cache.readQuery<{ getEventsTasks: { location: string }[] }>({ query: Q })?.getEventsTasks,
    ).toEqual([{ __typename: "EventCalendar", location: "t2", title: "y" }]);
  });

  it("evicts a task state under the type name its lookup uses", () => {
    const cache = new InMemoryCache();
    const Q = gql`
      query {
        getStatesProject(project: "p1") {
          id
          value
        }
      }
    `;
    cache.writeQuery({
      query: Q,
      data: { getStatesProject: [{ __typename: "StateProject", id: "s1", value: "Todo" }] },
    });
    expect(findStateProjectInCache(cache, "s1")).toMatchObject({ value: "Todo" });
    removeStateFromCache(cache, "s1");
    expect(findStateProjectInCache(cache, "s1")).toBeNull();
    expect(
      cache.readQuery<{ getStatesProject: unknown[] }>({ query: Q })?.getStatesProject,
    ).toEqual([]);
  });

  it("removes a reaction from every cached message", () => {
    const cache = new InMemoryCache();
    const Q = gql`
      query M($privat: ID) {
        getMessages(privat: $privat) {
          id
          reactions {
            id
            emoji
          }
        }
      }
    `;
    const reaction = { __typename: "Reaction", id: "r1", emoji: "👍" };
    for (const privat of ["v1", "v2"]) {
      cache.writeQuery({
        query: Q,
        variables: { privat },
        data: {
          getMessages: [{ __typename: "Message", id: `m-${privat}`, reactions: [reaction] }],
        },
      });
    }
    removeReactionCache(cache, "r1");
    const store = cache.extract();
    expect([
      store["Message:m-v1"]?.reactions,
      store["Message:m-v2"]?.reactions,
      store["Reaction:r1"],
    ]).toEqual([[], [], undefined]);
  });
});
