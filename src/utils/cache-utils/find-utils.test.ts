import { InMemoryCache, gql } from "@apollo/client";
import { describe, expect, it } from "vitest";

import { findSprintInCache, findTaskInCache } from "./find-utils";

const TASK = gql`
  fragment T on Task {
    id
    name
    project {
      id
      name
    }
    users {
      id
      firstname
    }
    parentTask {
      id
      parentTask {
        id
      }
    }
    trackingTimes {
      id
      user {
        id
        firstname
        email
      }
    }
  }
`;

describe("find-utils", () => {
  it("resolves references of a task, ends cycles and trims time-entry users", () => {
    const cache = new InMemoryCache();
    cache.writeFragment({
      fragment: TASK,
      data: {
        __typename: "Task",
        id: "t1",
        name: "loop",
        project: { __typename: "Project", id: "p1", name: "Space" },
        users: [{ __typename: "User", id: "u1", firstname: "Ada" }],
        parentTask: { __typename: "Task", id: "t1", parentTask: null },
        trackingTimes: [
          {
            __typename: "TrackingTime",
            id: "e1",
            user: { __typename: "User", id: "u1", firstname: "Ada", email: "a@x" },
          },
        ],
      },
    });
    const found = findTaskInCache(cache, "t1");
    expect(found?.project).toEqual({ __typename: "Project", id: "p1", name: "Space" });
    expect(found?.users?.[0]).toMatchObject({ id: "u1", firstname: "Ada" });
    expect(found?.parentTask).toMatchObject({ id: "t1", parentTask: { __ref: "Task:t1" } });
    expect(found?.trackingTimes?.[0].user).toEqual({
      __typename: "User",
      id: "u1",
      firstname: "Ada",
    });
  });

  it.each([
    [true, "sprint"],
    [false, null],
  ])("finds a tag as a sprint only when isSprint is %s", (isSprint, expected) => {
    const cache = new InMemoryCache();
    cache.writeFragment({
      fragment: gql`
        fragment G on Tag {
          id
          name
          isSprint
        }
      `,
      data: { __typename: "Tag", id: "g1", name: "sprint", isSprint },
    });
    expect(findSprintInCache(cache, "g1")?.name ?? null).toBe(expected);
  });

  it("returns null for unknown ids", () => {
    expect(findTaskInCache(new InMemoryCache(), "nope")).toBeNull();
  });
});
