import { describe, expect, it } from "vitest";
import { getCookie, isSignedIn } from "./cookies";

describe("getCookie", () => {
  it.each([
    ["user=abc", "user", "abc"],
    ["a=1; user=%7B%22id%22%3A1%7D; b=2", "user", "%7B%22id%22%3A1%7D"],
    ["ws-access-token=t.k=n; user=u", "ws-access-token", "t.k=n"],
    ["user=", "user", ""],
    ["superuser=1; user=2", "user", "2"],
    ["username=1", "user", undefined],
    ["a=1", "user", undefined],
    ["", "user", undefined],
    ["user=1; user=2", "user", undefined],
  ])("in %j reads %s as %j", (cookies, name, expected) => {
    expect(getCookie(name, cookies)).toBe(expected);
  });

  it.each([
    ["user=%7B%7D", true],
    ["ws-access-token=x", false],
  ])("signed in with %j: %s", (cookies, expected) => {
    expect(isSignedIn(cookies)).toBe(expected);
  });
});
