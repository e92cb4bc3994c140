/** The colours new spaces, tasks and meetings are drawn from. */
export const PALETTE = [
  "#FB8C72",
  "#34D7F8",
  "#D867C7",
  "#FBD067",
  "#47A1ED",
  "#4ED297",
  "#D5E1E4",
] as const;

/** A palette colour drawn uniformly; `random` is Math.random unless a test fixes it. */
export function rcolor(random: () => number = Math.random): string {
  return PALETTE[Math.min(PALETTE.length - 1, Math.floor(random() * PALETTE.length))];
}
