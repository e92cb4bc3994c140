import { describe, expect, it } from "vitest";

import { pathAfterLeaving } from "../../../hooks/projects/use-space-delete";
import { expandedForRoute } from "./navigation-expansion";
import { createVariables, editVariables, initialPeople, spaceName } from "./space-form";

const me = { id: "me", firstname: "Ada" };
const bob = { id: "bob", firstname: "Bob" };

describe("the space form's variables", () => {
  // `users` is the whole chosen set of joined members; new addresses travel only in `newusers`.
  const values = {
    name: "  Apollo  ",
    logo: "",
    members: [me, bob],
    contacts: [{ email: "new@quorvia.test", firstname: "New" }],
  };

  it("creates with the chosen members, the addresses, the page's colour and the logo", () => {
    expect(createVariables(values, "Apollo", "#FB8C72")).toEqual({
      name: "Apollo",
      users: ["me", "bob"],
      newusers: [{ email: "new@quorvia.test" }],
      color: "#FB8C72",
      logo: "",
    });
  });

  it("edits with the id and the whole member set, and sends a removed logo as empty", () => {
    expect(
      editVariables({ id: "p1" }, { ...values, members: [me], contacts: [] }, "Apollo"),
    ).toEqual({
      id: "p1",
      name: "Apollo",
      users: ["me"],
      newusers: [],
      logo: "",
    });
  });

  it.each([
    ["Apollo", "Apollo"],
    ["  Apollo  ", "Apollo"],
    ["", null],
    ["   ", null],
  ])("the name %j is sent as %j", (typed, sent) => {
    expect(spaceName(typed)).toBe(sent);
  });

  it("starts a new space with the user and an existing one with its joined members", () => {
    expect(initialPeople(undefined, me as never)).toEqual({ members: [me], pending: [] });
    const pendingGuest = { id: "guest", isAuth: false };
    const joined = { ...bob, isAuth: true };
    expect(initialPeople({ users: [joined, pendingGuest] }, me as never)).toEqual({
      members: [joined],
      pending: [pendingGuest],
    });
  });
});

describe("the space list", () => {
  it.each([
    [undefined, undefined, []],
    ["p1", undefined, []],
    ["p1", "meets", []],
    ["p1", "files", ["p1"]],
    ["p1", "profile", ["p1"]],
    [undefined, "tasks", []],
  ])("space %s on category %s unfolds %j", (project, category, expected) => {
    expect(expandedForRoute(project, category)).toEqual(expected);
  });

  it.each([
    [["a", "b", "c"], "a", "/b"],
    [["a", "b", "c"], "b", "/a"],
    [["a"], "a", "/"],
  ])("leaving %s of %j lands on %s", (ids, left, expected) => {
    expect(
      pathAfterLeaving(
        ids.map((id) => ({ id })),
        left,
      ),
    ).toBe(expected);
  });
});
