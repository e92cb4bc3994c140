import { useTranslation } from "react-i18next";
import { ButtonIcon, DropdownMenu, Icon, qvPlus } from "~/tindral";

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

function NewSectionItem() {
  const { t } = useTranslation();
  const { projectStates } = useTaskBoard();
  const { addSection } = useTaskStateCreate();
  return (
    <DropdownMenu.Item onSelect={() => addSection(projectStates)}>
      {t("board.new_section")}
    </DropdownMenu.Item>
  );
}

/** The plus menu in the header of a project's task view. */
export function BoardAddMenu() {
  const { t } = useTranslation();
  return (
    <DropdownMenu>
      <DropdownMenu.Trigger asChild>
        <ButtonIcon
          variant="secondary"
          size="small"
          shadow={false}
          icon={qvPlus}
          aria-label={t("board.add_menu")}
        />
      </DropdownMenu.Trigger>
      <DropdownMenu.Content position="bottom" align="end">
        <NewSectionItem />
      </DropdownMenu.Content>
    </DropdownMenu>
  );
}
