import type { TFunction } from "i18next";

import type { GroupKey } from "../../../../js/types";
import { NO_ASSIGNEES_ID, type BoardColumn } from "../../../../utils/board/build-columns";

/** The title a column shows: a bucket's name, a state's or group's stored value. */
export function columnTitle(
  column: Pick<BoardColumn, "id" | "value">,
  group: GroupKey,
  t: TFunction,
  allProjects: boolean,
): string {
  if (group === "duedate") {
    if (column.value === "overdue" && allProjects) return t("board.columns.overdue_recent");
    return t(`board.columns.${column.value}`);
  }
  if (group === "assignee" && column.id === NO_ASSIGNEES_ID) return t("board.columns.no_assignees");
  return column.value;
}
