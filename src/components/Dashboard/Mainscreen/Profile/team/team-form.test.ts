import { describe, expect, it } from "vitest";

import { cleanTeamAddress, hasTeamChanges } from "./team-form";

describe("cleanTeamAddress", () => {
  it.each([
    ["My Team 2024!", "my-team-2024"],
    ["  Design  Lab ", "-design-lab-"],
    ["acme", "acme"],
    ["Ünïcode Café", "ncode-caf"],
    ["tabs\tand\nlines", "tabs-and-lines"],
    ["dots.and_underscores", "dotsandunderscores"],
    ["--already-clean--", "--already-clean--"],
    ["", ""],
  ])("%j becomes %j", (typed, cleaned) => {
    expect(cleanTeamAddress(typed)).toBe(cleaned);
  });
});

describe("hasTeamChanges", () => {
  const team = { name: "Acme", url: "acme", logo: "data:image/png;base64,AAA" };
  const unchanged = { name: "Acme", url: "acme", logo: "data:image/png;base64,AAA" };

  it.each([
    ["nothing changed", unchanged, false],
    ["only the logo", { ...unchanged, logo: "data:image/png;base64,BBB" }, true],
    ["only the name", { ...unchanged, name: "Acme Ltd" }, true],
    ["only the address", { ...unchanged, url: "acme-ltd" }, true],
    ["the name back to the team's", { ...unchanged, name: "Acme" }, false],
  ])("%s: %o gives %j", (_case, copy, expected) => {
    expect(hasTeamChanges(copy, team)).toBe(expected);
  });

  it("treats a team without name, address or logo as empty ones", () => {
    const bare = { name: null, url: null, logo: null };
    expect(hasTeamChanges({ name: "", url: "", logo: "" }, bare)).toBe(false);
    expect(hasTeamChanges({ name: "", url: "", logo: "data:x" }, bare)).toBe(true);
  });
});
