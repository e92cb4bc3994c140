import { describe, expect, it } from "vitest";

import { readSetting, settingName } from "./settings-rules";

const stored = [
  { name: "desktop", active: false },
  { name: "darkmode", active: true },
  { name: "email_abc", active: false },
];

describe("readSetting", () => {
  it.each([
    ["task-updates", [], false],
    ["darkmode", [], false],
    ["consults", [], false],
    ["quorvians", [], false],
    ["desktop", [], true],
    ["email", [], true],
    ["desktop_123", [], true],
    ["desktop", stored, false],
    ["darkmode", stored, true],
    ["email_abc", stored, false],
    ["email", stored, true],
  ])("%s with %j reads %s", (name, settings, expected) => {
    expect(readSetting(settings, name)).toBe(expected);
  });

  it("reads every setting as off while the user's settings are unknown", () => {
    expect(readSetting(undefined, "desktop")).toBe(false);
    expect(readSetting(null, "desktop")).toBe(false);
  });
});

describe("settingName", () => {
  it.each([
    ["desktop", "opt1", "desktop_opt1"],
    ["desktop", undefined, "desktop"],
    ["desktop", null, "desktop"],
  ])("%s with option %s is stored as %s", (channel, option, expected) => {
    expect(settingName(channel, option)).toBe(expected);
  });
});
