import { useTranslation } from "react-i18next";
import { Icon, qvPlus } from "~/tindral";

import { useTaskStateCreate } from "../../../../hooks/states/use-task-state-create";
import { useTaskBoard } from "./board-context";

/** The "New Section" button after the last column of a project's states. */
export function QuickSection() {
  const { t } = useTranslation();
  const { projectStates } = useTaskBoard();
  const { addSection } = useTaskStateCreate();
  return (
    <button type="button" className="quick-section" onClick={() => addSection(projectStates)}>
      <Icon icon={qvPlus} size="small" />
      {t("board.new_section")}
    </button>
  );
}
