import { Draggable, Droppable } from "@hello-pangea/dnd";
import { memo, useCallback, useEffect, useRef, useState } from "react";
import { useTranslation } from "react-i18next";
import {
  ButtonIcon,
  ContextMenu,
  DropdownMenu,
  Icon,
  qvChevronDown,
  qvChevronRight,
  qvMoreHorizontal,
  qvPlus,
  Tooltip,
} from "~/tindral";

import { stateColor } from "../../../../js/types";
import { useTaskStateUpdate } from "../../../../hooks/states/use-task-state-update";
import { useEditText } from "../../../../hooks/use-edit-text";
import type { BoardColumn as Column } from "../../../../utils/board/build-columns";
import {
  COLUMN_PAGE_SIZE,
  LOAD_MORE_DISTANCE_PX,
  moreToShow,
  nextShownCount,
} from "../../../../utils/board/column-paging";
import { useCollapsedColumnsStore } from "../../../stores";
import { IconsList } from "./IconsList";
import { QuickTask } from "./QuickTask";
import { StateIcon } from "./StateIcon";
import { StateMenuItems } from "./StateMenu";
import { TaskCard, TaskRow } from "./TaskCard";
import { useTaskBoard } from "./board-context";
import { columnTitle } from "./column-title";

/** The empty-column picture: 1 to 4 by the column's position, 5 beyond. */
export function emptyPicture(position: number): string {
  const k = position > 0 && position < 5 ? position : 5;
  return `/images/collages/StateTask${k}.svg`;
}

interface ColumnProps {
  column: Column;
  index: number;
}

function ColumnMenuButton({
  column,
  title,
  onEditName,
}: {
  column: Column;
  title: string;
  onEditName: () => void;
}) {
  const { t } = useTranslation();
  return (
    <DropdownMenu>
      <DropdownMenu.Trigger asChild>
        <ButtonIcon
          variant="ghost"
          size="xsmall"
          shadow={false}
          icon={qvMoreHorizontal}
          aria-label={t("board.column_menu", { name: title })}
          className="board-column__menu"
        />
      </DropdownMenu.Trigger>
      <DropdownMenu.Content position="bottom" align="end">
        <StateMenuItems column={column} title={title} onEditName={onEditName} kind="dropdown" />
      </DropdownMenu.Content>
    </DropdownMenu>
  );
}

function HeaderIcon({ column }: { column: Column }) {
  const { t } = useTranslation();
  const { group } = useTaskBoard();
  const { updateState } = useTaskStateUpdate();
  if (group !== "section") return <StateIcon icon={column.icon} size="xsmall" />;
  return (
    <DropdownMenu>
      <DropdownMenu.Trigger asChild>
        <button type="button" className="board-column__icon" aria-label={t("board.menu.edit_icon")}>
          <StateIcon icon={column.icon} size="xsmall" />
        </button>
      </DropdownMenu.Trigger>
      <DropdownMenu.Content position="bottom">
        <IconsList onPick={(icon) => void updateState({ state: column.id, icon })} />
      </DropdownMenu.Content>
    </DropdownMenu>
  );
}

/** One column: its header, its cards or rows a page at a time, and the quick task. */
export const BoardColumn = memo(function BoardColumn({ column, index }: ColumnProps) {
  const { t } = useTranslation();
  const board = useTaskBoard();
  const { group, view, allProjects, boardKey } = board;
  const title = columnTitle(column, group, t, allProjects);
  const hidden = useCollapsedColumnsStore(
    (s) => view === "board" && !!s.collapsedByProject[boardKey]?.has(column.id),
  );
  const { updateState } = useTaskStateUpdate();
  const titleId = `board-column-title-${column.id}`;
  const saveName = useCallback(
    (value: string) => void updateState({ state: column.id, value }).catch(() => undefined),
    [updateState, column.id],
  );
  const { startEdit } = useEditText(titleId, saveName);

  // A column starts closed and opens by itself the first time it holds a task.
  const [open, setOpen] = useState(false);
  const [openedOnce, setOpenedOnce] = useState(false);
  if (!openedOnce && column.tasks.length > 0) {
    setOpenedOnce(true);
    setOpen(true);
  }
  const [shown, setShown] = useState(COLUMN_PAGE_SIZE);
  const [quickOpen, setQuickOpen] = useState(false);
  const total = column.tasks.length;
  const more = moreToShow(shown, total);
  const colour = stateColor(column.icon);
  const showMore = useCallback(() => setShown((count) => nextShownCount(count, total)), [total]);

  // Scrolling near the column's end shows the next page.
  const sentinel = useRef<HTMLDivElement>(null);
  useEffect(() => {
    const target = sentinel.current;
    if (!target || more === 0 || typeof IntersectionObserver === "undefined") return;
    const observer = new IntersectionObserver(
      (entries) => {
        if (entries.some((entry) => entry.isIntersecting)) showMore();
      },
      // The board's scroller is the root, so the margin counts from its visible bottom.
      {
        root: target.closest(".task-board__scroller"),
        rootMargin: `0px 0px ${LOAD_MORE_DISTANCE_PX}px 0px`,
      },
    );
    observer.observe(target);
    return () => observer.disconnect();
  }, [more, showMore]);

  const openQuickTask = useCallback((next: boolean) => {
    if (next) setOpen(true);
    setQuickOpen(next);
  }, []);

  const draggableColumn = group === "section";
  const Item = view === "board" ? TaskCard : TaskRow;

  return (
    <Draggable draggableId={column.id} index={index} isDragDisabled={!draggableColumn}>
      {(provided, snapshot) =>
        hidden ? (
          <section
            ref={provided.innerRef}
            {...provided.draggableProps}
            className="board-column board-column--hidden"
            aria-label={title}
            data-column-id={column.id}
          >
            <ColumnMenuButton column={column} title={title} onEditName={startEdit} />
            <span className="board-column__vertical-title" {...provided.dragHandleProps}>
              {title}
            </span>
            <span className="board-column__count">{total}</span>
          </section>
        ) : (
          <section
            ref={provided.innerRef}
            {...provided.draggableProps}
            className="board-column"
            data-view={view}
            data-column-id={column.id}
            data-dragging={snapshot.isDragging || undefined}
            aria-labelledby={titleId}
          >
            <ContextMenu>
              <ContextMenu.Trigger asChild>
                <header className="board-column__header" {...provided.dragHandleProps}>
                  {view === "list" && (
                    <button
                      type="button"
                      className="board-column__fold"
                      aria-expanded={open}
                      aria-label={t(open ? "board.fold" : "board.unfold", { name: title })}
                      onClick={() => setOpen((value) => !value)}
                    >
                      <Icon icon={open ? qvChevronDown : qvChevronRight} size="small" />
                    </button>
                  )}
                  <HeaderIcon column={column} />
                  <Tooltip>
                    <Tooltip.Trigger asChild>
                      <h3 className="board-column__title" id={titleId}>
                        {title}
                      </h3>
                    </Tooltip.Trigger>
                    <Tooltip.Content>{title}</Tooltip.Content>
                  </Tooltip>
                  <span className="board-column__count">{total}</span>
                  {view === "list" && open && (
                    <span className="board-column__captions" aria-hidden>
                      {allProjects && <span>{t("board.captions.space")}</span>}
                      <span>{t("board.captions.assignees")}</span>
                      <span>{t("board.captions.due_date")}</span>
                    </span>
                  )}
                  {view === "board" && group === "section" && (
                    <ButtonIcon
                      variant="ghost"
                      size="xsmall"
                      shadow={false}
                      icon={qvPlus}
                      aria-label={t("board.quick.add_to", { name: title })}
                      onClick={() => {
                        setOpen(true);
                        setQuickOpen(true);
                      }}
                    />
                  )}
                  {group === "section" ? (
                    <ColumnMenuButton column={column} title={title} onEditName={startEdit} />
                  ) : (
                    <span className="board-column__menu-slot" />
                  )}
                </header>
              </ContextMenu.Trigger>
              <ContextMenu.Content>
                <StateMenuItems
                  column={column}
                  title={title}
                  onEditName={startEdit}
                  kind="context"
                />
              </ContextMenu.Content>
            </ContextMenu>

            <Droppable droppableId={column.id} type="task">
              {(dropProvided, dropSnapshot) => (
                <div
                  ref={dropProvided.innerRef}
                  {...dropProvided.droppableProps}
                  className="board-column__body"
                  data-over={dropSnapshot.isDraggingOver || undefined}
                  role={view === "list" ? "list" : undefined}
                >
                  {open &&
                    column.tasks
                      .slice(0, shown)
                      .map((task, taskIndex) => (
                        <Item key={task.id} task={task} index={taskIndex} colour={colour} />
                      ))}
                  {dropProvided.placeholder}
                  {open && total === 0 && !dropSnapshot.isDraggingOver && (
                    <div className="board-column__empty">
                      <img src={emptyPicture(column.position)} alt="" />
                      <p>{t("board.empty_column", { state: title })}</p>
                    </div>
                  )}
                </div>
              )}
            </Droppable>
            {open && more > 0 && (
              <button type="button" className="board-column__more" onClick={showMore}>
                {t("board.load_more", { count: more })}
              </button>
            )}
            <div ref={sentinel} />
            <QuickTask column={column} open={quickOpen} onOpenChange={openQuickTask} />
          </section>
        )
      }
    </Draggable>
  );
});
