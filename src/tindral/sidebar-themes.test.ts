import { describe, expect, it } from "vitest";
import { getSidebarThemeColors, SIDEBAR_THEMES, sidebarThemeStyle } from "./sidebar-themes";

describe("getSidebarThemeColors", () => {
  it.each([undefined, null, "", "ocean", "DEFAULT"])("gives Stone Grey for the id %j", (id) => {
    expect(getSidebarThemeColors(id, false)).toEqual(getSidebarThemeColors("default", false));
    expect(getSidebarThemeColors(id, false).main).toBe("#3F3F46");
  });

  it("switches the secondary colours and the icon colour with dark mode, not the main ones", () => {
    const light = getSidebarThemeColors("emerald", false);
    const dark = getSidebarThemeColors("emerald", true);
    expect(light).toMatchObject({
      main: "#064E3B",
      gradientFrom: "#064E3B",
      gradientTo: "#047857",
      secondary: "#ECFDF5",
      secondaryHover: "#D1FAE5",
      iconColor: "secondaryText",
    });
    expect(dark).toMatchObject({
      main: "#064E3B",
      secondary: "#043629",
      secondaryHover: "#064E3B",
      iconColor: "primaryText",
    });
  });

  it("has eight themes with distinct ids, all sharing the white hover and active layers", () => {
    expect(new Set(SIDEBAR_THEMES.map((theme) => theme.id)).size).toBe(8);
    for (const theme of SIDEBAR_THEMES) {
      expect(getSidebarThemeColors(theme.id, false)).toMatchObject({
        hover: "rgba(255, 255, 255, 0.15)",
        active: "rgba(255, 255, 255, 0.25)",
      });
    }
  });

  it("names the frame's style variables", () => {
    expect(Object.keys(sidebarThemeStyle(getSidebarThemeColors("rose", true)))).toEqual([
      "--theme-main",
      "--theme-gradient-from",
      "--theme-gradient-to",
      "--theme-hover",
      "--theme-active",
      "--theme-secondary",
      "--theme-secondary-hover",
    ]);
  });
});
