import { useTranslation } from "react-i18next";
import { ContextMenu, DropdownMenu } from "~/tindral";

import { useTaskStateUpdate } from "../../../../hooks/states/use-task-state-update";
import { useTaskStateDelete } from "../../../../hooks/states/use-task-state-delete";
import { track, EventNames } from "../../../../utils/analytics";
import type { BoardColumn } from "../../../../utils/board/build-columns";
import { useCollapsedColumnsStore } from "../../../stores";
import { IconsList } from "./IconsList";
import { useTaskBoard } from "./board-context";

export interface StateMenuProps {
  column: BoardColumn;
  title: string;
  onEditName: () => void;
  /** "dropdown" under the ellipsis button, "context" at the pointer after a right click. */
  kind: "dropdown" | "context";
}

/** The column menu's entries: visibility, and for states name, icon and delete. */
export function StateMenuItems({ column, title, onEditName, kind }: StateMenuProps) {
  const { t } = useTranslation();
  const { group, view, boardKey } = useTaskBoard();
  const hidden = useCollapsedColumnsStore((s) => !!s.collapsedByProject[boardKey]?.has(column.id));
  const toggleCollapsed = useCollapsedColumnsStore((s) => s.toggleCollapsed);
  const { updateState } = useTaskStateUpdate();
  const { handleDeleteState } = useTaskStateDelete();
  const Menu = kind === "dropdown" ? DropdownMenu : ContextMenu;
  const isState = group === "section";

  const toggleHidden = () => {
    toggleCollapsed(boardKey, column.id);
    track(EventNames.UI_COLUMN_VISIBILITY_TOGGLED, {
      columnId: column.id,
      columnName: title,
      action: hidden ? "show" : "hide",
      projectId: boardKey,
    });
  };

  return (
    <>
      {view === "board" && (
        <Menu.Item onSelect={toggleHidden}>
          {hidden ? t("board.menu.show") : t("board.menu.hide")}
        </Menu.Item>
      )}
      {isState && (
        <>
          <Menu.Item onSelect={onEditName}>{t("board.menu.edit_name")}</Menu.Item>
          <Menu.Sub>
            <Menu.SubTrigger>{t("board.menu.edit_icon")}</Menu.SubTrigger>
            <Menu.SubContent>
              <IconsList onPick={(icon) => void updateState({ state: column.id, icon })} />
            </Menu.SubContent>
          </Menu.Sub>
          <Menu.Item
            className="state-menu__delete"
            onSelect={() => handleDeleteState({ id: column.id, icon: column.icon, value: title })}
          >
            {t("board.menu.delete")}
          </Menu.Item>
        </>
      )}
    </>
  );
}
