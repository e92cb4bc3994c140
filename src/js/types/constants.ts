/** Page size of paged lists; a full page means more may follow. */
export const ITEMS_PER_PAGE = 20;

/** Position field of a task for each board grouping. */
export const PositionTask = {
  section: "positionSection",
  assignee: "positionAsignee",
  duedate: "positionDuedate",
} as const;
export type PositionTask = (typeof PositionTask)[keyof typeof PositionTask];

export const EmbedType = {
  Doc: "doc",
  Sheet: "sheet",
  Slide: "slide",
  Url: "url",
} as const;
export type EmbedType = (typeof EmbedType)[keyof typeof EmbedType];

/** Content of a new, empty document or task description. */
export const DEFAULT_DOC_DESCRIPTION =
  '[{"id":"temp","type":"paragraph","props":{"textColor":"default","backgroundColor":"default","textAlignment":"left"},"content":[],"children":[]}]';

export const DEFAULT_TASK_COLOR = "#D5E1E4";

export const mapCategory: Record<string, string> = {
  tasks: "All Tasks",
  files: "All Files",
  docs: "All Docs",
  meets: "All Meets",
  profile: "Profile",
};
export const DEFAULT_CATEGORY_TITLE = "All Overviews";

export const MARKDOWN_PROSE_CLASSES =
  "prose prose-sm max-w-none prose-headings:font-semibold prose-a:text-blue-600 prose-pre:bg-gray-100 prose-code:before:content-none prose-code:after:content-none";

export const STATE_COLORS = [
  "#fb8c72",
  "#0ac9ef",
  "#fcb504",
  "#05d677",
  "#d867c7",
  "#d5e1e4",
  "#05d6a2",
  "#47a1ed",
  "#9aafb4",
  "#ff3d67",
  "#ffcc4c",
  "#1b79df",
] as const;

/** Colour of a state icon; anything outside 1 to 12 takes the sixth entry. */
export function stateColor(icon: number | null | undefined): string {
  if (typeof icon !== "number" || !Number.isInteger(icon) || icon < 1 || icon > 12) {
    return STATE_COLORS[5];
  }
  return STATE_COLORS[icon - 1];
}

export function stateIconImage(icon: number): string {
  return `/images/basiced/IconDefined${icon}.png`;
}

export const TAG_COLORS = [
  "#EEEBFF",
  "#EBF6FF",
  "#E6F7E6",
  "#FFE6E6",
  "#FFEDE6",
  "#FFFFE6",
  "#F2E6FF",
  "#FFE6F2",
  "#E6E6E6",
  "#E6F2FF",
  "#E6FFE6",
  "#FFF5E6",
] as const;

export const TAG_TEXT_COLORS = [
  "#3251DF",
  "#3290DF",
  "#388E3C",
  "#DF3290",
  "#DF325D",
  "#DF9032",
  "#9032DF",
  "#DF3290",
  "#5DDF32",
  "#3290DF",
  "#1B5E20",
  "#DF5D32",
] as const;

export const TAG_FALLBACK_TEXT_COLOR = "#09323Ade";

export function tagTextColor(color: string | null | undefined): string {
  const index = TAG_COLORS.findIndex((c) => c.toLowerCase() === color?.toLowerCase());
  return index === -1 ? TAG_FALLBACK_TEXT_COLOR : TAG_TEXT_COLORS[index];
}

export const GENERAL_COLORS = [
  "#FB8C72",
  "#34D7F8",
  "#D867C7",
  "#FBD067",
  "#47A1ED",
  "#4ED297",
  "#D5E1E4",
] as const;

/** Settings that read as inactive when the user never set them; all others read as active. */
export const SETTINGS_OFF_BY_DEFAULT = ["darkmode", "consults", "quorvians", "task-updates"];
