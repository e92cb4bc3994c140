import { InMemoryCache, gql } from "@apollo/client";
import { afterEach, describe, expect, it, vi } from "vitest";

import type { Message } from "../../js/types";
import {
  handleMessageEvent,
  handlePrivatEvent,
  handleProjectEvent,
  handleTeamEvent,
  messagePlainText,
  type SubscriptionEffects,
} from "./subscription-handlers";

afterEach(() => vi.restoreAllMocks());

const effects = (): SubscriptionEffects => ({
  playMessageSound: vi.fn(),
  showMessageToast: vi.fn(),
  refreshUnreadCount: vi.fn(),
  navigate: vi.fn(),
  leaveForTeam: vi.fn(),
});

const PRIVAT = gql`
  fragment P on Privat {
    id
    unread
    lastMessage
  }
`;

describe("message events", () => {
  const message = (type: string, author: string): Message => ({
    __typename: "Message",
    id: `m-${type}-${author}`,
    type,
    body: "hi",
    createdAt: "2026-01-01T00:00:00.000Z",
    author: { __typename: "User", id: author },
    privat: { __typename: "Privat", id: "v1" },
  });

  it.each([
    ["text from someone else", message("text", "u2"), true, 1],
    ["videoactivity from someone else", message("videoactivity", "u2"), true, 0],
    ["Activity from someone else", message("Activity", "u2"), false, 0],
    ["text of the current user", message("text", "u1"), false, 0],
  ])("%s", (_name, input, notified, unread) => {
    const cache = new InMemoryCache();
    cache.writeFragment({
      fragment: PRIVAT,
      data: { __typename: "Privat", id: "v1", unread: 0, lastMessage: null },
    });
    const fx = effects();
    handleMessageEvent(cache, input, { currentUserId: "u1", pathname: "/" }, fx);
    expect([
      vi.mocked(fx.playMessageSound).mock.calls.length > 0,
      vi.mocked(fx.showMessageToast).mock.calls.length > 0,
    ]).toEqual([notified, notified]);
    expect(
      cache.readFragment<{ unread: number }>({ fragment: PRIVAT, id: "Privat:v1" })?.unread,
    ).toBe(unread);
  });

  it("skips a message without author and a malformed private conversation", () => {
    const fx = effects();
    const warn = vi.spyOn(console, "warn").mockImplementation(() => {});
    handleMessageEvent(new InMemoryCache(), { id: "m" } as Message, { pathname: "/" }, fx);
    handlePrivatEvent(new InMemoryCache(), { id: "v1" }, fx);
    expect(fx.refreshUnreadCount).not.toHaveBeenCalled();
    expect(warn).toHaveBeenCalledWith(
      "[SUB_PRIVAT] Received malformed data, skipping cache update:",
      { id: "v1" },
    );
  });
});

describe("project events", () => {
  const A = "aaaaaaaaaaaaaaaaaaaaaaaa";
  const B = "bbbbbbbbbbbbbbbbbbbbbbbb";
  const PROJECTS = gql`
    query {
      getProjects {
        id
        position
        isPersonal
        users {
          id
        }
      }
    }
  `;
  const project = (id: string, position: number, users: string[]) => ({
    __typename: "Project",
    id,
    position,
    isPersonal: false,
    users: users.map((u) => ({ __typename: "User", id: u })),
  });

  it.each([
    [`/${A}/docs`, `/${B}/docs`],
    [`/${A}`, `/${B}`],
    [`/${B}/docs`, null],
  ])("a user removed from the open project at %s is taken to %s", (pathname, target) => {
    const cache = new InMemoryCache();
    cache.writeQuery({
      query: PROJECTS,
      data: { getProjects: [project(A, 100, ["u1"]), project(B, 200, ["u1"])] },
    });
    const fx = effects();
    handleProjectEvent(
      cache,
      project(A, 100, ["u2"]) as never,
      { currentUserId: "u1", pathname },
      fx,
    );
    expect(vi.mocked(fx.navigate).mock.calls).toEqual(target ? [[target]] : []);
  });
});

describe("team events", () => {
  it.each([
    ["active in another team", { id: "t2", users: ["u1"] }, true],
    ["invited to another team", { id: "t2", users: [], invited: ["u1"] }, false],
    ["the current team", { id: "t1", users: ["u1"] }, false],
    ["a team this page just created", { id: "t9", users: ["u1"] }, false],
  ])("%s", (_name, team, leaves) => {
    const fx = effects();
    handleTeamEvent(
      new InMemoryCache(),
      team as never,
      {
        currentUserId: "u1",
        currentTeamId: "t1",
        pathname: "/",
        createdHere: (id) => id === "t9",
      },
      fx,
    );
    expect(vi.mocked(fx.leaveForTeam).mock.calls.length > 0).toBe(leaves);
  });
});

it.each([
  [
    '[{"type":"paragraph","content":[{"type":"text","text":"Hello "},{"type":"text","text":"there"}],"children":[]}]',
    "Hello there",
  ],
  ["plain old text", "plain old text"],
  ["", ""],
])("plain text of %s", (body, expected) => {
  expect(messagePlainText(body)).toBe(expected);
});
