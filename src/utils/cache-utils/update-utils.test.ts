import { type ApolloCache, InMemoryCache, gql } from "@apollo/client";
import { afterEach, describe, expect, it, vi } from "vitest";

import type { Message, Task } from "../../js/types";
import {
  updateDocCache,
  updateFileCache,
  updateFolderCache,
  updateMessageCache,
  updateTaskCache,
  updateTeamCache,
  updateEventCache,
  updateVideocallCache,
  updateReactionCache,
} from "./update-utils";

afterEach(() => vi.restoreAllMocks());

const TASKS = gql`
  query Tasks($project: ID) {
    getTasks(project: $project) {
      id
      name
      project {
        id
      }
    }
  }
`;
const TASK = gql`
  query Task($id: ID!) {
    getTask(id: $id) {
      id
      name
    }
  }
`;

const task = (id: string, project: string, name = id): Task => ({
  __typename: "Task",
  id,
  name,
  project: { __typename: "Project", id: project },
});

function taskCache() {
  const cache = new InMemoryCache();
  cache.writeQuery({
    query: TASKS,
    variables: { project: "p1" },
    data: { getTasks: [task("t1", "p1"), task("t2", "p1")] },
  });
  cache.writeQuery({
    query: TASKS,
    variables: { project: "p2" },
    data: { getTasks: [task("t3", "p2")] },
  });
  cache.writeQuery({ query: TASKS, data: { getTasks: [task("t1", "p1"), task("t3", "p2")] } });
  return cache;
}

const taskIds = (cache: InMemoryCache, project?: string) =>
  cache
    .readQuery<{ getTasks: { id: string }[] }>({
      query: TASKS,
      variables: project ? { project } : {},
    })
    ?.getTasks.map((t) => t.id);

describe("updateTaskCache", () => {
  it.each([
    ["new task of p1", task("t9", "p1"), ["t9", "t1", "t2"], ["t3"], ["t9", "t1", "t3"]],
    ["edit keeps its place", task("t2", "p1", "renamed"), ["t1", "t2"], ["t3"], ["t2", "t1", "t3"]],
    ["move from p1 to p2", task("t1", "p2"), ["t2"], ["t1", "t3"], ["t1", "t3"]],
    ["new task of p3", task("t8", "p3"), ["t1", "t2"], ["t3"], ["t8", "t1", "t3"]],
  ])("%s", (_name, input, p1, p2, team) => {
    const cache = taskCache();
    // Entities arrive through the mutation or subscription result before the rule runs.
    cache.writeFragment({
      fragment: gql`
        fragment T on Task {
          id
          name
          project {
            id
          }
        }
      `,
      data: input,
    });
    updateTaskCache(cache, input);
    expect(taskIds(cache, "p1")).toEqual(p1);
    expect(taskIds(cache, "p2")).toEqual(p2);
    expect(taskIds(cache)).toEqual(team);
  });

  it("places a partial event by the project already cached for the task", () => {
    const cache = taskCache();
    updateTaskCache(cache, { id: "t2", name: "only the name" });
    expect(taskIds(cache, "p1")).toEqual(["t1", "t2"]);
    expect(taskIds(cache, "p2")).toEqual(["t3"]);
    expect(taskIds(cache)).toEqual(["t2", "t1", "t3"]);
  });

  it("modifies only fields the entity holds and stores assignees as references", () => {
    const cache = taskCache();
    updateTaskCache(cache, {
      id: "t1",
      name: "renamed",
      priority: 3,
      users: [{ __typename: "User", id: "u1", firstname: "Ada" }],
    });
    const stored = cache.extract()["Task:t1"] as Record<string, unknown>;
    expect(stored.name).toBe("renamed");
    expect(stored).not.toHaveProperty("priority");
    expect(stored).not.toHaveProperty("users");
  });

  it("sums tracked time and stores entries as references", () => {
    const cache = new InMemoryCache();
    cache.writeQuery({
      query: gql`
        query {
          getTask(id: "t1") {
            id
            trackingTimes {
              id
              duration
            }
            totalTrackedTime
          }
        }
      `,
      data: { getTask: { __typename: "Task", id: "t1", trackingTimes: [], totalTrackedTime: 0 } },
    });
    updateTaskCache(cache, {
      id: "t1",
      trackingTimes: [
        { __typename: "TrackingTime", id: "e1", duration: 60 },
        { __typename: "TrackingTime", id: "e2" },
        { __typename: "TrackingTime", id: "e3", duration: 30 },
      ],
    });
    const stored = cache.extract()["Task:t1"] as Record<string, unknown>;
    expect(stored.totalTrackedTime).toBe(90);
    expect(stored.trackingTimes).toEqual([
      { __ref: "TrackingTime:e1" },
      { __ref: "TrackingTime:e2" },
      { __ref: "TrackingTime:e3" },
    ]);
  });

  it("leaves a list that already holds the task in place untouched, and places it once", () => {
    const cache = taskCache();
    const stored = () => cache.extract().ROOT_QUERY as Record<string, unknown>;
    const board = 'getTasks({"project":"p1"})';
    const before = stored()[board];
    updateTaskCache(cache, task("t2", "p1", "renamed"));
    // Already in place: the stored list stays the same array.
    expect(stored()[board]).toBe(before);
    // A list that holds a plain record of the task gets the reference in its place.
    cache.modify({
      fields: {
        getTasks: (list, { storeFieldName }) =>
          storeFieldName === board && Array.isArray(list) ? [{ id: "t1" }, ...list.slice(1)] : list,
      },
    });
    updateTaskCache(cache, task("t1", "p1"));
    expect(stored()[board]).toEqual([{ __ref: "Task:t1" }, { __ref: "Task:t2" }]);
    // Repeated events never duplicate an entry.
    updateTaskCache(cache, task("t9", "p1"));
    updateTaskCache(cache, task("t9", "p1"));
    expect(stored()[board]).toEqual([
      { __ref: "Task:t9" },
      { __ref: "Task:t1" },
      { __ref: "Task:t2" },
    ]);
  });

  it("points only the getTask variant of its id at the task", () => {
    const cache = taskCache();
    cache.writeQuery({ query: TASK, variables: { id: "t1" }, data: { getTask: null } });
    cache.writeQuery({ query: TASK, variables: { id: "t2" }, data: { getTask: null } });
    updateTaskCache(cache, task("t1", "p1", "back"));
    expect(cache.readQuery({ query: TASK, variables: { id: "t1" } })).toEqual({
      getTask: { __typename: "Task", id: "t1", name: "back" },
    });
    expect(cache.readQuery({ query: TASK, variables: { id: "t2" } })).toEqual({ getTask: null });
  });

  it("removes a task marked for removal from every variant", () => {
    const cache = taskCache();
    updateTaskCache(cache, { id: "t1", delete: true });
    expect([taskIds(cache, "p1"), taskIds(cache)]).toEqual([["t2"], ["t3"]]);
    expect(cache.extract()["Task:t1"]).toBeUndefined();
  });

  it("warns without an id and never creates an uncached root field", () => {
    const cache = new InMemoryCache();
    const warn = vi.spyOn(console, "warn").mockImplementation(() => {});
    updateTaskCache(cache, { name: "x" } as never);
    updateTaskCache(cache, task("t1", "p1"));
    expect(warn).toHaveBeenCalledWith(
      "updateTaskCache called without task.id - this should not happen",
    );
    expect(cache.extract().ROOT_QUERY ?? {}).not.toHaveProperty("getTasks");
  });

  it("logs instead of throwing", () => {
    const cache = taskCache();
    const error = vi.spyOn(console, "error").mockImplementation(() => {});
    vi.spyOn(cache, "modify").mockImplementation(() => {
      throw new Error("boom");
    });
    expect(() => updateTaskCache(cache, task("t1", "p1"))).not.toThrow();
    expect(error).toHaveBeenCalledWith("Error updating task cache:", expect.any(Error));
  });
});

const FILES = gql`
  query Files($project: ID, $folder: ID, $task: ID, $privat: ID) {
    getFiles(project: $project, folder: $folder, task: $task, privat: $privat) {
      id
    }
  }
`;
const file = (id: string) => ({ __typename: "File", id });

describe("updateFileCache", () => {
  const variants = [
    { project: "p1" },
    { folder: "f1" },
    { folder: "t1" },
    { task: "t1" },
    { privat: "v1" },
    {},
  ];
  const seed = () => {
    const cache = new InMemoryCache();
    for (const variables of variants) {
      cache.writeQuery({ query: FILES, variables, data: { getFiles: [file("old")] } });
    }
    return cache;
  };
  const lists = (cache: InMemoryCache) =>
    variants.map((variables) =>
      cache
        .readQuery<{ getFiles: { id: string }[] }>({ query: FILES, variables })
        ?.getFiles.map((f) => f.id),
    );
  const ref = (id: string) => ({ id });

  it.each([
    ["top of p1", { project: ref("p1"), folder: null }, [1, 0, 0, 0, 0, 1]],
    ["in folder f1", { project: ref("p1"), folder: ref("f1") }, [0, 1, 0, 0, 0, 1]],
    ["attached to task t1", { project: ref("p1"), task: ref("t1") }, [0, 0, 1, 1, 0, 1]],
    ["in private v1", { privat: ref("v1") }, [0, 0, 0, 0, 1, 1]],
    ["top of another project", { project: ref("p9") }, [0, 0, 0, 0, 0, 1]],
  ])("a new file %s", (_name, fields, expected) => {
    const cache = seed();
    updateFileCache(cache, { id: "n", ...fields } as never);
    expect(lists(cache)).toEqual(expected.map((inList) => (inList ? ["n", "old"] : ["old"])));
  });

  it("moves a file from the top of the project into a folder; the team list keeps its place", () => {
    const cache = new InMemoryCache();
    cache.writeQuery({
      query: FILES,
      variables: { project: "p1" },
      data: { getFiles: [file("a"), file("b")] },
    });
    cache.writeQuery({
      query: FILES,
      variables: { folder: "f1" },
      data: { getFiles: [file("c")] },
    });
    cache.writeQuery({
      query: FILES,
      variables: {},
      data: { getFiles: [file("a"), file("b"), file("c")] },
    });
    updateFileCache(cache, { id: "b", project: { id: "p1" }, folder: { id: "f1" } } as never);
    expect(lists(cache).filter(Boolean)).toEqual([["a"], ["b", "c"], ["a", "b", "c"]]);
  });

  it("removes a file marked for removal everywhere", () => {
    const cache = seed();
    updateFileCache(cache, { id: "old", delete: true });
    expect(lists(cache)).toEqual(variants.map(() => []));
  });
});

const WALLS = gql`
  query Walls($project: ID, $folder: ID) {
    getWalls(project: $project, folder: $folder) {
      id
    }
  }
`;

describe("updateDocCache", () => {
  const variants = [{ project: "p1" }, { folder: "f1" }, {}];
  it.each([
    ["top of p1", { project: { id: "p1" }, folder: null }, [1, 0, 1]],
    ["in f1", { project: { id: "p1" }, folder: { id: "f1" } }, [0, 1, 1]],
  ])("a new document %s", (_name, fields, expected) => {
    const cache = new InMemoryCache();
    for (const variables of variants) {
      cache.writeQuery({
        query: WALLS,
        variables,
        data: { getWalls: [{ __typename: "Wall", id: "old" }] },
      });
    }
    updateDocCache(cache, { id: "d", ...fields } as never);
    const got = variants.map((variables) =>
      cache
        .readQuery<{ getWalls: { id: string }[] }>({ query: WALLS, variables })
        ?.getWalls.map((w) => w.id),
    );
    expect(got).toEqual(expected.map((inList) => (inList ? ["d", "old"] : ["old"])));
  });
});

const FOLDERS = gql`
  query Folders($type: String, $project: ID, $folder: ID) {
    getFolders(type: $type, project: $project, folder: $folder) {
      id
    }
  }
`;

describe("updateFolderCache", () => {
  const variants = [
    { type: "files", project: "p1" },
    { type: "files", project: "p1", folder: null },
    { type: "files", folder: "f1" },
    { type: "docs", folder: "f1" },
    { project: "p1" },
  ];
  it.each([
    [
      "a files folder inside f1",
      { type: "files", project: { id: "p1" }, upfolder: { id: "f1" } },
      [0, 0, 1, 0, 0],
    ],
    [
      "a top files folder",
      { type: "files", project: { id: "p1" }, upfolder: null },
      [1, 1, 0, 0, 1],
    ],
    [
      "a docs folder inside f1",
      { type: "docs", project: { id: "p1" }, upfolder: { id: "f1" } },
      [0, 0, 0, 1, 0],
    ],
  ])("%s is appended only where it belongs", (_name, fields, expected) => {
    const cache = new InMemoryCache();
    for (const variables of variants) {
      cache.writeQuery({
        query: FOLDERS,
        variables,
        data: { getFolders: [{ __typename: "Folder", id: "old" }] },
      });
    }
    updateFolderCache(cache, { id: "n", ...fields } as never);
    const got = variants.map((variables) =>
      cache
        .readQuery<{ getFolders: { id: string }[] }>({ query: FOLDERS, variables })
        ?.getFolders.map((f) => f.id),
    );
    expect(got).toEqual(expected.map((inList) => (inList ? ["old", "n"] : ["old"])));
  });
});

const MESSAGES = gql`
  query Messages($privat: ID, $project: ID, $first: Int) {
    getMessages(privat: $privat, project: $project, first: $first) {
      id
      body
      author {
        id
      }
    }
  }
`;
const PRIVAT = gql`
  fragment P on Privat {
    id
    lastMessage
    unread
  }
`;

describe("updateMessageCache", () => {
  const seed = () => {
    const cache = new InMemoryCache();
    cache.writeQuery({ query: MESSAGES, variables: { privat: "v1" }, data: { getMessages: [] } });
    cache.writeQuery({
      query: MESSAGES,
      variables: { privat: "v1", first: 20 },
      data: { getMessages: [] },
    });
    cache.writeQuery({ query: MESSAGES, variables: { privat: "v2" }, data: { getMessages: [] } });
    cache.writeQuery({ query: MESSAGES, variables: { project: "v1" }, data: { getMessages: [] } });
    cache.writeFragment({
      fragment: PRIVAT,
      data: { __typename: "Privat", id: "v1", lastMessage: null, unread: 2 },
    });
    return cache;
  };
  const ids = (cache: InMemoryCache, variables: Record<string, unknown>) =>
    cache
      .readQuery<{ getMessages: { id: string }[] }>({ query: MESSAGES, variables })
      ?.getMessages.map((m) => m.id);
  const message = (id: string, extra: Record<string, unknown> = {}): Message => ({
    __typename: "Message",
    id,
    body: "hi",
    type: "text",
    createdAt: "2026-01-01T10:00:00.000Z",
    author: { __typename: "User", id: "u2" },
    privat: { __typename: "Privat", id: "v1" },
    ...extra,
  });

  it("inserts into every variant of its scope only", () => {
    const cache = seed();
    updateMessageCache(cache, message("m1"), null, "u1");
    expect([
      ids(cache, { privat: "v1" }),
      ids(cache, { privat: "v1", first: 20 }),
      ids(cache, { privat: "v2" }),
      ids(cache, { project: "v1" }),
    ]).toEqual([["m1"], ["m1"], [], []]);
  });

  it.each([
    ["someone else's message", message("m1"), "u1", "2026-01-01T10:00:00.000Z", 3],
    ["the user's own message", message("m1"), "u2", "2026-01-01T10:00:00.000Z", 2],
    ["an activity line", message("m1", { type: "Activity" }), "u1", null, 2],
    ["a call line", message("m1", { type: "videoactivity" }), "u1", null, 2],
    ["no current user", message("m1"), undefined, "2026-01-01T10:00:00.000Z", 2],
  ])("%s sets the conversation state", (_name, input, me, lastMessage, unread) => {
    const cache = seed();
    updateMessageCache(cache, input, null, me);
    expect(cache.readFragment({ fragment: PRIVAT, id: "Privat:v1" })).toMatchObject({
      lastMessage,
      unread,
    });
    expect(ids(cache, { privat: "v1" })).toEqual(["m1"]);
  });

  const deliveries = [
    ["optimistic", "answer", "event"],
    ["event", "optimistic", "answer"],
    ["answer", "event", "optimistic"],
  ];
  it.each(deliveries)("one message delivered as %s, %s, %s appears once", (...order) => {
    const cache = seed();
    for (const kind of order) {
      const apply = (c: ApolloCache) =>
        updateMessageCache(c, message("m1", { body: kind }), null, "u2");
      if (kind === "optimistic") cache.recordOptimisticTransaction(apply, "opt");
      else apply(cache);
    }
    cache.removeOptimistic("opt");
    expect(ids(cache, { privat: "v1" })).toEqual(["m1"]);
  });

  it("updates only the conversation state when no list is cached", () => {
    const cache = new InMemoryCache();
    cache.writeFragment({
      fragment: PRIVAT,
      data: { __typename: "Privat", id: "v1", lastMessage: null, unread: 0 },
    });
    updateMessageCache(cache, message("m1"), null, "u1");
    expect(cache.readFragment({ fragment: PRIVAT, id: "Privat:v1" })).toMatchObject({ unread: 1 });
    expect(cache.extract().ROOT_QUERY ?? {}).not.toHaveProperty("getMessages");
  });
});

const TEAMS = gql`
  query Teams {
    getTeams {
      id
    }
    getTeam {
      id
    }
  }
`;

describe("updateTeamCache", () => {
  const seed = () => {
    const cache = new InMemoryCache();
    cache.writeQuery({
      query: TEAMS,
      data: {
        getTeams: [
          { __typename: "Team", id: "a" },
          { __typename: "Team", id: "b" },
        ],
        getTeam: { __typename: "Team", id: "a" },
      },
    });
    return cache;
  };
  const read = (cache: InMemoryCache) => {
    const data = cache.readQuery<{ getTeams: { id: string }[]; getTeam: { id: string } }>({
      query: TEAMS,
    });
    return { teams: data?.getTeams.map((t) => t.id), current: data?.getTeam.id };
  };

  it.each([
    [
      "active member of a new team",
      { id: "c", users: ["me"], invited: [] },
      "me",
      ["a", "b", "c"],
      "c",
    ],
    [
      "invited only",
      { id: "c", users: ["x"], invited: [{ id: "me" }] },
      "me",
      ["a", "b", "c"],
      "a",
    ],
    ["in neither list", { id: "b", users: ["x"], invited: [] }, "me", ["a"], "a"],
    ["membership unknown, new team", { id: "c", name: "n" }, "me", ["a", "b"], "a"],
    ["membership unknown, listed team", { id: "b", name: "n" }, "me", ["a", "b"], "a"],
    ["no current user", { id: "c", users: ["me"] }, undefined, ["a", "b"], "a"],
  ])("%s", (_name, team, me, teams, current) => {
    const cache = seed();
    updateTeamCache(cache, team as never, me);
    expect(read(cache)).toEqual({ teams, current });
  });
});

describe("other rules", () => {
  it("replaces a task's deadline entry by location and appends new ones as plain values", () => {
    const cache = new InMemoryCache();
    const EVENTS_TASKS = gql`
      query {
        getEventsTasks {
          title
          location
          calendar
          startDate
        }
      }
    `;
    cache.writeQuery({
      query: EVENTS_TASKS,
      data: {
        getEventsTasks: [
          {
            __typename: "EventCalendar",
            title: "old",
            location: "t1",
            calendar: "tasks",
            startDate: null,
          },
        ],
      },
    });
    updateEventCache(cache, { id: "t1", name: "renamed", deadline: "2026-03-01T00:00:00Z" });
    updateEventCache(cache, { id: "t2", name: "new", deadline: null });
    const data = cache.readQuery<{ getEventsTasks: { title: string; startDate: string | null }[] }>(
      {
        query: EVENTS_TASKS,
      },
    );
    expect(data?.getEventsTasks.map((e) => [e.title, e.startDate])).toEqual([
      ["renamed", "2026-03-01T00:00:00.000Z"],
      ["new", null],
    ]);
  });

  it("removes a call whose participant list is empty", () => {
    const cache = new InMemoryCache();
    const CALLS = gql`
      query {
        getVideocalls {
          id
        }
      }
    `;
    cache.writeQuery({
      query: CALLS,
      data: { getVideocalls: [{ __typename: "Videocall", id: "c1" }] },
    });
    updateVideocallCache(cache, { id: "c1", users: [] });
    expect(cache.readQuery<{ getVideocalls: unknown[] }>({ query: CALLS })?.getVideocalls).toEqual(
      [],
    );
  });

  it("adds a reaction once", () => {
    const cache = new InMemoryCache();
    const MSG = gql`
      fragment M on Message {
        id
        reactions {
          id
          emoji
        }
      }
    `;
    cache.writeFragment({
      fragment: MSG,
      data: { __typename: "Message", id: "m1", reactions: [] },
    });
    const reaction = { __typename: "Reaction" as const, id: "r1", emoji: "👍", message: "m1" };
    updateReactionCache(cache, reaction);
    updateReactionCache(cache, reaction);
    expect(cache.extract()["Message:m1"]?.reactions).toEqual([{ __ref: "Reaction:r1" }]);
  });
});
