import { describe, expect, it } from "vitest";

import { teamAddressMove, teamSettingsAddress, teamSwitchAddress } from "./team-navigation";

function at(address: string) {
  const url = new URL(address);
  return {
    origin: url.origin,
    hostname: url.hostname,
    protocol: url.protocol,
    pathname: url.pathname,
    search: url.search,
  };
}

const production = (address: string) => ({
  location: at(address),
  serviceDomain: "quorvia.example",
  devOrigins: [],
});

describe("teamSwitchAddress", () => {
  it.each([
    [
      "development origin, no category",
      "acme",
      undefined,
      production("http://localhost:5173/0123/tasks?tab=2"),
      "http://localhost:5173/overview?tab=2",
    ],
    [
      "development origin keeps the category",
      "acme",
      "docs",
      production("http://127.0.0.1:8080/p1/docs"),
      "http://127.0.0.1:8080/overview/docs",
    ],
    [
      "team with an address",
      "acme",
      "tasks",
      production("https://app.quorvia.example/p1/tasks?view=1"),
      "https://acme.quorvia.example/overview/tasks?view=1",
    ],
    [
      "team without an address lands on app",
      null,
      undefined,
      production("https://acme.quorvia.example/overview"),
      "https://app.quorvia.example/overview",
    ],
    [
      "an address that is no host label lands on app",
      "evil.example/",
      undefined,
      production("https://acme.quorvia.example/overview"),
      "https://app.quorvia.example/overview",
    ],
  ])("%s", (_case, url, category, options, expected) => {
    expect(teamSwitchAddress(url, category, options)).toBe(expected);
  });

  it("sends a changed team address to its overview with the query", () => {
    expect(teamSettingsAddress("new-name", production("https://acme.quorvia.example/x?a=1"))).toBe(
      "https://new-name.quorvia.example/overview?a=1",
    );
  });
});

describe("teamAddressMove", () => {
  it.each([
    [
      "on app, team has an address",
      "acme",
      "https://app.quorvia.example/overview",
      "https://acme.quorvia.example/",
    ],
    ["already at the team's address", "acme", "https://acme.quorvia.example/overview", null],
    ["team without an address, on app", null, "https://app.quorvia.example/overview", null],
    [
      "team without an address, elsewhere",
      null,
      "https://acme.quorvia.example/overview",
      "https://app.quorvia.example/",
    ],
    ["a meeting room stays", "acme", "https://app.quorvia.example/meetingroom/r1", null],
    [
      "plain HTTP still moves to HTTPS",
      "acme",
      "http://app.quorvia.example/overview",
      "https://acme.quorvia.example/",
    ],
    ["a development origin stays", "acme", "http://localhost:5173/overview", null],
  ])("%s", (_case, url, address, expected) => {
    expect(teamAddressMove(url, production(address))).toBe(expected);
  });

  it("stays when the deployment serves every team from one origin", () => {
    const oneOrigin = { ...production("https://work.example/overview"), serviceDomain: "" };
    expect(teamAddressMove("acme", oneOrigin)).toBeNull();
  });
});
