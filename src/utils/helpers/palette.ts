import { GENERAL_COLORS } from "../../js/types/constants";

/** A colour new spaces, tasks and meetings are drawn from, uniformly; `random` is Math.random
 * unless a test fixes it. */
export function rcolor(random: () => number = Math.random): string {
  return GENERAL_COLORS[
    Math.min(GENERAL_COLORS.length - 1, Math.floor(random() * GENERAL_COLORS.length))
  ];
}
