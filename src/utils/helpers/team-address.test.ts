import { describe, expect, it } from "vitest";
import {
  carriedQuery,
  isOnTeamAddress,
  teamOrigin,
  teamSubdomain,
  withoutParams,
} from "./team-address";

const at = (origin: string) => {
  const url = new URL(origin);
  return { origin: url.origin, hostname: url.hostname, protocol: url.protocol };
};

describe("teamSubdomain", () => {
  it.each([
    ["acme", "acme"],
    ["Acme-2", "acme-2"],
    [null, "app"],
    [undefined, "app"],
    ["", "app"],
    ["evil.example/", "app"],
    ["a b", "app"],
    ["attacker.example#", "app"],
    ["team:8080", "app"],
  ])("%s lives at %s", (url, label) => {
    expect(teamSubdomain(url)).toBe(label);
  });
});

describe("teamOrigin", () => {
  const production = {
    location: at("https://app.quorvia.example"),
    serviceDomain: "quorvia.example",
    devOrigins: [],
  };
  it.each([
    ["acme", production, "https://acme.quorvia.example"],
    [null, production, "https://app.quorvia.example"],
    ["evil.example/x", production, "https://app.quorvia.example"],
    ["acme", { ...production, protocol: "http:" }, "http://acme.quorvia.example"],
    ["acme", { ...production, location: at("http://localhost:5173") }, "http://localhost:5173"],
    ["acme", { ...production, serviceDomain: "" }, "https://app.quorvia.example"],
  ])("%s → %s", (url, options, expected) => {
    expect(teamOrigin(url, options)).toBe(expected);
  });

  it("knows when the page already is at the team's address", () => {
    expect(isOnTeamAddress(null, production)).toBe(true);
    expect(isOnTeamAddress("acme", production)).toBe(false);
  });
});

describe("carriedQuery and withoutParams", () => {
  it.each([
    ["", ""],
    ["?token=abc", ""],
    ["?token=abc&email=a%40b.c&ref=3", "?email=a%40b.c&ref=3"],
    ["?promotion=5", "?promotion=5"],
  ])("carries %s as %s", (search, expected) => {
    expect(carriedQuery(search)).toBe(expected);
  });

  it.each([
    [
      "https://x.example/signup/verify?email=a&token=t#h",
      "https://x.example/signup/verify?email=a#h",
    ],
    ["/signup/recover?token=t", "/signup/recover"],
  ])("strips the token from %s", (address, expected) => {
    expect(withoutParams(address)).toBe(expected);
  });
});
