// A column shows its tasks a page at a time.
export const COLUMN_PAGE_SIZE = 15;
/** Scrolling a column this close to its bottom shows the next page. */
export const LOAD_MORE_DISTANCE_PX = 200;

/** How many tasks show after the next page is added. */
export function nextShownCount(shown: number, total: number): number {
  return Math.min(shown + COLUMN_PAGE_SIZE, total);
}

/** How many tasks the "load more" button announces; 0 when all are shown. */
export function moreToShow(shown: number, total: number): number {
  return Math.max(0, Math.min(COLUMN_PAGE_SIZE, total - shown));
}
