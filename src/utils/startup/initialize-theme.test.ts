import { describe, expect, it } from "vitest";
import { initializeTheme } from "./initialize-theme";

const storage = (darkmode: string | null) => ({ getItem: () => darkmode });

describe("initializeTheme", () => {
  it.each([
    ["/overview", "true", "dark"],
    ["/overview", "false", "light"],
    ["/overview", null, "light"],
    ["/signin", "true", "light"],
    ["/signup/finish", "true", "light"],
    ["/chats/abc", "true", "dark"],
  ])("on %s with darkmode %j sets %s", (path, darkmode, theme) => {
    initializeTheme(path, storage(darkmode));
    expect(document.documentElement.getAttribute("data-theme")).toBe(theme);
  });
});
