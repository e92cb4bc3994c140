// The baseline board's column paging: every card of a column is shown at once.
export { LOAD_MORE_DISTANCE_PX } from "../../src/utils/board/column-paging";

export const COLUMN_PAGE_SIZE = Number.MAX_SAFE_INTEGER;

export function nextShownCount(_shown: number, total: number): number {
  return total;
}

export function moreToShow(): number {
  return 0;
}
