import { ApolloClient, ApolloLink, InMemoryCache, type DocumentNode, gql } from "@apollo/client";
import { Observable } from "rxjs";
import { afterEach, describe, expect, it, vi } from "vitest";

import {
  ADD_USER_TEAM,
  DEL_FILE_MUTATION,
  DEL_PROJECT,
  DEL_REACTION,
  DEL_TAG,
  DEL_TASK,
  DEL_WORKSPACE,
  DUPLICATE_TASK,
  EDI_EVENT,
  EDI_FILE,
  EDI_TAG,
  EDI_TASK,
  FOLLOW_TASK,
  INITIATE_MEETINGROOM,
  JOIN_VIDEOCALL,
  LEAVE_TEAM,
  LEAVE_VIDEOCALL,
  REMOVE_USER_TEAM,
  SET_EVENT,
  SET_MESSAGE,
  SET_REACTION,
  SET_TAG,
  SET_TASK,
  SET_TEAM,
  SET_WORKSPACE,
  UNFOLLOW_TASK,
  UPDATE_TEAM,
  UPDATE_WALL,
} from "../../js/queries";
import type { SetTaskMutation } from "../../js/queries/generated/graphql";
import type { Task } from "../../js/types";
import { updateTaskCache } from "../cache-utils";
import * as builders from ".";

afterEach(() => vi.restoreAllMocks());

const me = { id: "u1", firstname: "Ada", lastname: "Lovelace", profileImg: null };
const cachedTask = {
  id: "t1",
  name: "Write",
  letter: "Wr",
  positionSection: 3,
  positionDuedate: 1,
  positionAsignee: 2,
  completedAt: "2026-01-02T00:00:00.000Z",
  lastMessage: null,
  followers: [me],
  project: { id: "p1", name: "Space" },
  stateProject: { id: "s1", icon: 4, value: "Completed" },
  length: { minutes: 5, hours: 0, days: 0, weeks: 0 },
};

const cases: [string, DocumentNode, Record<string, unknown>][] = [
  [
    "setTask",
    SET_TASK,
    builders.setTask({ id: "c1", name: "New", project: { id: "p1", name: "S" } }),
  ],
  ["ediTask", EDI_TASK, builders.ediTask({ id: "t1", name: "Renamed" }, cachedTask)],
  ["duplicateTask", DUPLICATE_TASK, builders.duplicateTask({ id: "c2", task: "t1" }, cachedTask)],
  ["delTask", DEL_TASK, builders.delTask({ task: "t1" })],
  ["followTask", FOLLOW_TASK, builders.followTask(cachedTask, { id: "u2" })],
  ["unfollowTask", UNFOLLOW_TASK, builders.unfollowTask(cachedTask, me)],
  ["setTag", SET_TAG, builders.setTag({ name: "bug", project: "p1" })],
  ["ediTag", EDI_TAG, builders.ediTag({ id: "g1", tasks: ["t1"] }, { id: "g1", name: "bug" })],
  ["delTag", DEL_TAG, builders.delTag({ id: "g1" })],
  [
    "setMessage",
    SET_MESSAGE,
    builders.setMessage(
      {
        id: "m1",
        body: "hi",
        task: "t1",
        entities: [{ type: "user", idMention: "u2", label: "@B", start: 0, end: 2 }],
      },
      me,
    ),
  ],
  ["setReaction", SET_REACTION, builders.setReaction({ messageId: "m1", emoji: "👍" }, me)],
  ["delReaction", DEL_REACTION, builders.delReaction({ id: "r1" })],
  ["setDoc", SET_WORKSPACE, builders.setDoc({ id: "d1", project: "p1" })],
  ["ediDoc", UPDATE_WALL, builders.ediDoc({ wall: "d1", title: "T", folder: { id: "f1" } })],
  ["delDoc", DEL_WORKSPACE, builders.delDoc({ wall: "d1" })],
  ["ediFile", EDI_FILE, builders.ediFile({ file: "f1", name: "a.png", author: me })],
  ["delFile", DEL_FILE_MUTATION, builders.delFile({ file: "f1", size: 10 })],
  [
    "setEvent",
    SET_EVENT,
    builders.setEvent(
      {
        id: "e1",
        title: "Sync",
        startDate: "2026-01-01T10:00:00Z",
        endDate: "2026-01-01T11:00:00Z",
      },
      me,
    ),
  ],
  [
    "ediEvent",
    EDI_EVENT,
    builders.ediEvent(
      { id: "e1", title: "Moved" },
      { id: "e1", startDate: "2026-01-01T10:00:00Z", endDate: "2026-01-01T11:00:00Z" },
    ),
  ],
  ["joinVideocall", JOIN_VIDEOCALL, builders.joinVideocall({ meetingroom: "r1" }, me)],
  [
    "leaveVideocall",
    LEAVE_VIDEOCALL,
    builders.leaveVideocall({ videocall: "v1" }, { id: "v1", users: [me] }, me),
  ],
  [
    "initiateMeetingroom",
    INITIATE_MEETINGROOM,
    builders.initiateMeetingroom({ id: "r1", project: "p1" }, me),
  ],
  ["delProject", DEL_PROJECT, builders.delProject({ project: "p1" })],
  ["setTeam", SET_TEAM, builders.setTeam({ name: "Team" })],
  ["updateTeam", UPDATE_TEAM, builders.updateTeam({ id: "team1", name: "Renamed", users: ["u1"] })],
  ["leaveTeam", LEAVE_TEAM, builders.leaveTeam({ id: "team1" })],
  ["removeUserTeam", REMOVE_USER_TEAM, builders.removeUserTeam({ id: "team1", users: ["u1"] })],
  [
    "addUserTeam",
    ADD_USER_TEAM,
    builders.addUserTeam({ id: "team1", invited: [{ email: "b@x" }] }),
  ],
];

function writeWarnings(mutation: DocumentNode, data: Record<string, unknown>): string[] {
  const messages: string[] = [];
  const collect = (...args: unknown[]) => messages.push(args.map(String).join(" "));
  vi.spyOn(console, "error").mockImplementation(collect);
  vi.spyOn(console, "warn").mockImplementation(collect);
  new InMemoryCache().writeQuery({ query: mutation, data });
  vi.restoreAllMocks();
  return messages.filter((m) => m.includes("Missing field"));
}

describe("optimistic builders match the catalogue", () => {
  it("notices a result that lacks selected fields", () => {
    expect(writeWarnings(SET_TASK, { setTask: { __typename: "Task", id: "x" } })).not.toEqual([]);
  });

  it.each(cases)(
    "%s writes with its mutation document without missing fields",
    (_name, mutation, data) => {
      expect(writeWarnings(mutation, data)).toEqual([]);
    },
  );
});

describe("builder rules", () => {
  it.each([
    ["no completedAt given keeps the cached one", {}, "2026-01-02T00:00:00.000Z"],
    ["an explicit null reopens the task", { completedAt: null }, null],
    ["a given time wins", { completedAt: "2026-02-01T00:00:00.000Z" }, "2026-02-01T00:00:00.000Z"],
  ])("ediTask: %s", (_name, variables, expected) => {
    expect(builders.ediTask({ id: "t1", ...variables }, cachedTask).ediTask.completedAt).toBe(
      expected,
    );
  });

  it("ediTask: variables over cached task over defaults", () => {
    const { ediTask } = builders.ediTask(
      { id: "t1", length: { hours: 2 }, sprint: null },
      { ...cachedTask, sprint: { id: "g1" } },
    );
    expect(ediTask).toMatchObject({
      name: "Write",
      letter: "Wr",
      length: { minutes: 5, hours: 2, days: 0, weeks: 0 },
      sprint: null,
      lastMessage: new Date(0).toISOString(),
      color: "#D5E1E4",
    });
  });

  it("duplicateTask sorts the copy directly after its source", () => {
    const { duplicateTask } = builders.duplicateTask({ id: "c2" }, cachedTask);
    expect([
      duplicateTask.positionSection,
      duplicateTask.positionDuedate,
      duplicateTask.positionAsignee,
    ]).toEqual([3.00001, 1.00001, 2.00001]);
  });

  it("leaveVideocall by the last participant empties the call", () => {
    expect(
      builders.leaveVideocall({ videocall: "v1" }, { id: "v1", users: [me] }, me).leaveVideocall
        .users,
    ).toEqual([]);
  });

  it("setMessage carries the cached parent", () => {
    const cache = new InMemoryCache();
    cache.writeFragment({
      fragment: gql`
        fragment P on Message {
          id
          body
          author {
            id
            firstname
            lastname
          }
        }
      `,
      data: {
        __typename: "Message",
        id: "m0",
        body: "root",
        author: { __typename: "User", id: "u2", firstname: "Bo", lastname: "B" },
      },
    });
    const parent = builders.readParentMessage(cache, "m0");
    expect(
      builders.setMessage({ parentId: "m0", privat: "v1" }, me, parent).setMessage.parent,
    ).toMatchObject({
      body: "root",
      author: { firstname: "Bo", lastname: "B" },
    });
    expect(builders.readParentMessage(cache, "missing")).toBeNull();
  });
});

describe("ids", () => {
  it.each(Array.from({ length: 5 }, (_, i) => i))(
    "generateCuid and ObjectId have their forms (%i)",
    () => {
      expect(builders.generateCuid()).toMatch(/^c[0-9a-z]{24}$/);
      expect(builders.ObjectId()).toMatch(/^[0-9a-f]{24}$/);
    },
  );

  it("makes a version-4 UUID without crypto.randomUUID", () => {
    Object.defineProperty(globalThis.crypto, "randomUUID", {
      value: undefined,
      configurable: true,
    });
    try {
      expect(builders.randomUuid()).toMatch(
        /^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$/,
      );
    } finally {
      vi.restoreAllMocks();
      delete (globalThis.crypto as { randomUUID?: unknown }).randomUUID;
    }
  });
});

describe("optimistic layer", () => {
  it("rolls back when the mutation fails", async () => {
    const cache = new InMemoryCache();
    const BOARD = gql`
      query B($project: ID) {
        getTasks(project: $project) {
          id
          name
          project {
            id
            name
          }
        }
      }
    `;
    cache.writeQuery({ query: BOARD, variables: { project: "p1" }, data: { getTasks: [] } });
    let fail: (error: Error) => void = () => {};
    const link = new ApolloLink(
      () => new Observable((observer) => void (fail = (error) => observer.error(error))),
    );
    const client = new ApolloClient({ cache, link });
    const board = () =>
      cache.readQuery<{ getTasks: { id: string }[] }>({
        query: BOARD,
        variables: { project: "p1" },
        optimistic: true,
      });
    const pending = client.mutate({
      mutation: SET_TASK,
      variables: { id: "c1", name: "New", project: "p1" },
      optimisticResponse: builders.setTask({
        id: "c1",
        name: "New",
        project: { id: "p1", name: "S" },
      }) as SetTaskMutation,
      update: (c, { data }) => {
        const task = (data as { setTask?: Task } | null | undefined)?.setTask;
        if (task) updateTaskCache(c, task);
      },
    });
    expect(board()?.getTasks.map((t) => t.id)).toEqual(["c1"]);
    fail(new Error("offline"));
    await expect(pending).rejects.toThrow("offline");
    expect(board()?.getTasks).toEqual([]);
  });
});
