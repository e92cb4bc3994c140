import { describe, expect, it } from "vitest";
import { afterSignIn, carriedAfterLink } from "./after-sign-in";
import { appAddress } from "./app-handover";

const at = (origin: string) => {
  const url = new URL(origin);
  return { origin: url.origin, hostname: url.hostname, protocol: url.protocol };
};

describe("afterSignIn", () => {
  const facts = { token: "jwt.x.y", email: "ada@quorvia.test", teamUrl: "acme" };

  it.each([
    [
      "a desktop on a development origin stays there",
      { mobile: false, search: "?tab=2", location: at("http://127.0.0.1:8123") },
      { kind: "load", address: "http://127.0.0.1:8123/?tab=2" },
    ],
    [
      "a desktop never carries the one-time token",
      { mobile: false, search: "?email=a%40b.c&token=t", location: at("http://localhost:5173") },
      { kind: "load", address: "http://localhost:5173/?email=a%40b.c" },
    ],
    [
      "a phone goes to the hand-over page with the session",
      { mobile: true, search: "?ref=3&token=old&email=old%40x.y" },
      { kind: "navigate", to: "/redirect?token=jwt.x.y&email=ada%40quorvia.test&ref=3" },
    ],
  ])("%s", (_, input, expected) => {
    expect(afterSignIn({ ...facts, ...input })).toEqual(expected);
  });
});

describe("appAddress", () => {
  it.each([
    ["t.o+k", "a@b.c", "quorvia://login?token=t.o%2Bk&email=a%40b.c"],
    [null, "a@b.c", "quorvia://"],
    ["t", null, "quorvia://"],
  ])("opens the app with %j and %j at %s", (token, email, address) => {
    expect(appAddress(token, email)).toBe(address);
  });
});

describe("carriedAfterLink", () => {
  it.each([
    ["?email=a%40b.c&token=t", ""],
    ["?email=a%40b.c&token=t&ref=3", "?ref=3"],
    ["?tab=2", "?tab=2"],
  ])("carries %j on as %j", (search, carried) => {
    expect(carriedAfterLink(search)).toBe(carried);
  });
});
