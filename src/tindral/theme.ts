/** Design tokens by name; each is a style variable whose value comes from the root's data-theme. */
export const colors = {
  primaryText: "var(--text-1)",
  secondaryText: "var(--text-2)",
  tertiaryText: "var(--text-3)",
  primary: "var(--bg-1)",
  "primary-hover": "var(--bg-1-hover)",
  secondary: "var(--bg-2)",
  "secondary-hover": "var(--bg-2-hover)",
  hover: "var(--bg-2-hover)",
  mainBg: "var(--bg-2-hover)",
  primaryBorder: "var(--border-primary)",

  yellow: "var(--yellow)",
  charcoal: "var(--charcoal)",
  green: "var(--green)",
  purple: "var(--purple)",
  grey: "var(--grey)",
  "grey-hover": "var(--grey-hover)",
  black: "var(--black)",
  blue: "var(--blue)",
  "blue-hover": "var(--blue-hover)",
  red: "var(--red)",
  "red-hover": "var(--red-hover)",
  white: "var(--white)",
  dark: "var(--dark)",
  "dark-hover": "var(--dark-hover)",
  "dark-2": "var(--dark-2)",
  darkTextPrimary: "var(--dark-text-primary)",
  darkTextSecondary: "var(--dark-text-secondary)",
  "overlay-dark": "var(--overlay-dark)",
  "overlay-light": "var(--overlay-light)",
} as const;

export type ColorToken = keyof typeof colors;

export const shadows = {
  primary: "var(--shadow-primary)",
  secondary: "var(--shadow-secondary)",
  popup: "var(--shadow-popup)",
  input: "var(--shadow-input)",
  inputActive: "var(--shadow-input-active)",
  dialog: "var(--shadow-dialog)",
} as const;

export const radii = {
  none: "var(--radius-none)",
  xsmall: "var(--radius-xsmall)",
  small: "var(--radius-small)",
  full: "var(--radius-full)",
} as const;

/** Font sizes and named spacings share one scale. */
export const sizes = {
  xsmall: "var(--size-xsmall)",
  small: "var(--size-small)",
  medium: "var(--size-medium)",
  large: "var(--size-large)",
  xlarge: "var(--size-xlarge)",
  "2xlarge": "var(--size-2xlarge)",
} as const;

export type ThemeMode = "light" | "dark";

/** Sets the colour set of the whole document. */
export function setThemeMode(mode: ThemeMode, root: HTMLElement = document.documentElement) {
  root.setAttribute("data-theme", mode);
}

export function getThemeMode(root: HTMLElement = document.documentElement): ThemeMode {
  return root.getAttribute("data-theme") === "dark" ? "dark" : "light";
}
