import type { ColorToken } from "./theme";

export interface SidebarTheme {
  id: string;
  name: string;
  main: string;
  gradientFrom: string;
  gradientTo: string;
  secondary: { light: string; dark: string };
  secondaryHover: { light: string; dark: string };
}

export const SIDEBAR_THEMES: readonly SidebarTheme[] = [
  theme(
    "default",
    "Stone Grey",
    "#3F3F46",
    "#52525B",
    ["#FAFAFA", "#27272A"],
    ["#F4F4F5", "#3F3F46"],
  ),
  theme(
    "indigo",
    "Midnight Indigo",
    "#1E1B4B",
    "#312E81",
    ["#EEF2FF", "#141233"],
    ["#E0E7FF", "#1E1B4B"],
  ),
  theme(
    "emerald",
    "Deep Emerald",
    "#064E3B",
    "#047857",
    ["#ECFDF5", "#043629"],
    ["#D1FAE5", "#064E3B"],
  ),
  theme("plum", "Royal Plum", "#2E1065", "#581C87", ["#F5F3FF", "#1E0B42"], ["#EDE9FE", "#2E1065"]),
  theme(
    "slate",
    "Slate Ocean",
    "#0F172A",
    "#1E293B",
    ["#F1F5F9", "#020617"],
    ["#E2E8F0", "#0F172A"],
  ),
  theme(
    "crimson",
    "Dark Crimson",
    "#450A0A",
    "#7F1D1D",
    ["#FEF2F2", "#2D0606"],
    ["#FECACA", "#450A0A"],
  ),
  theme(
    "teal",
    "Charcoal Teal",
    "#134E4A",
    "#0F766E",
    ["#F0FDFA", "#0D3331"],
    ["#CCFBF1", "#134E4A"],
  ),
  theme("rose", "Rose Blush", "#9D174D", "#BE185D", ["#FDF2F8", "#6B0F35"], ["#FCE7F3", "#9D174D"]),
];

export const DEFAULT_SIDEBAR_THEME_ID = "default";

const SIDEBAR_HOVER = "rgba(255, 255, 255, 0.15)";
const SIDEBAR_ACTIVE = "rgba(255, 255, 255, 0.25)";

export interface SidebarThemeColors {
  main: string;
  gradientFrom: string;
  gradientTo: string;
  hover: string;
  active: string;
  secondary: string;
  secondaryHover: string;
  iconColor: ColorToken;
}

/** The theme with that id, or "Stone Grey" when the id is empty or unknown. */
export function findSidebarTheme(themeId: string | null | undefined): SidebarTheme {
  return (
    SIDEBAR_THEMES.find((candidate) => candidate.id === themeId) ??
    (SIDEBAR_THEMES.find((candidate) => candidate.id === DEFAULT_SIDEBAR_THEME_ID) as SidebarTheme)
  );
}

export function getSidebarThemeColors(
  themeId: string | null | undefined,
  isDarkMode: boolean,
): SidebarThemeColors {
  const chosen = findSidebarTheme(themeId);
  const mode = isDarkMode ? "dark" : "light";
  return {
    main: chosen.main,
    gradientFrom: chosen.gradientFrom,
    gradientTo: chosen.gradientTo,
    hover: SIDEBAR_HOVER,
    active: SIDEBAR_ACTIVE,
    secondary: chosen.secondary[mode],
    secondaryHover: chosen.secondaryHover[mode],
    iconColor: isDarkMode ? "primaryText" : "secondaryText",
  };
}

/** The style variables the dashboard frame sets from a theme's colours. */
export function sidebarThemeStyle(colors: SidebarThemeColors): Record<string, string> {
  return {
    "--theme-main": colors.main,
    "--theme-gradient-from": colors.gradientFrom,
    "--theme-gradient-to": colors.gradientTo,
    "--theme-hover": colors.hover,
    "--theme-active": colors.active,
    "--theme-secondary": colors.secondary,
    "--theme-secondary-hover": colors.secondaryHover,
  };
}

function theme(
  id: string,
  name: string,
  main: string,
  gradientTo: string,
  [secondaryLight, secondaryDark]: [string, string],
  [hoverLight, hoverDark]: [string, string],
): SidebarTheme {
  return {
    id,
    name,
    main,
    gradientFrom: main,
    gradientTo,
    secondary: { light: secondaryLight, dark: secondaryDark },
    secondaryHover: { light: hoverLight, dark: hoverDark },
  };
}
