import { beforeEach, describe, expect, it, vi } from "vitest";

import { handTeamIdentity, resetTeamIdentityMemory } from "./team-identity";

const first = { id: "t1", users: [] };
const second = { id: "t2", users: [] };
const ada = { id: "u1" };

beforeEach(() => resetTeamIdentityMemory());

describe("handTeamIdentity", () => {
  it("hands each distinct combination of teams and user over once", () => {
    const send = vi.fn();
    handTeamIdentity([first, second], "t2", ada, send);
    handTeamIdentity([first, second], "t2", ada, send);
    expect(send).toHaveBeenCalledTimes(1);
    expect(send).toHaveBeenLastCalledWith(second, [first, second], ada);

    handTeamIdentity([first], "t2", ada, send);
    expect(send).toHaveBeenCalledTimes(2);
    // The current team is not listed any more: the first one stands in.
    expect(send).toHaveBeenLastCalledWith(first, [first], ada);

    handTeamIdentity([first], "t2", { id: "u2" }, send);
    expect(send).toHaveBeenCalledTimes(3);
  });

  it("hands nothing over without teams", () => {
    const send = vi.fn();
    expect(handTeamIdentity([], "t1", ada, send)).toBe(false);
    expect(send).not.toHaveBeenCalled();
  });
});
