import { Draggable } from "@hello-pangea/dnd";
import { memo } from "react";
import { useTranslation } from "react-i18next";
import { useNavigate } from "react-router";
import { Icon, qvArrowDownLeft } from "~/tindral";

import type { Task } from "../../../../js/types";
import { useTaskUpdate } from "../../../../hooks/tasks/use-task-update";
import { StateDropdown } from "./StateDropdown";
import { useTaskBoard } from "./board-context";
import { AssigneeFaces, DueDate, ProjectSelector, SubtasksMenu, taskCode } from "./task-parts";

export interface TaskItemProps {
  task: Task;
  index: number;
  /** The column's colour: a thin bar on board cards. */
  colour: string;
}

function useOpenTask(id: string) {
  const navigate = useNavigate();
  return () => navigate({ search: `?t=${id}` });
}

/** A task as a card of the board view. */
export const TaskCard = memo(function TaskCard({ task, index, colour }: TaskItemProps) {
  const { allProjects } = useTaskBoard();
  const open = useOpenTask(task.id);
  const code = taskCode(task);
  return (
    <Draggable draggableId={task.id} index={index}>
      {(provided, snapshot) => (
        <article
          ref={provided.innerRef}
          {...provided.draggableProps}
          {...provided.dragHandleProps}
          className="task-card"
          data-task-id={task.id}
          data-dragging={snapshot.isDragging || undefined}
          aria-label={task.name ?? ""}
          onClick={open}
        >
          <span className="task-card__bar" style={{ background: colour }} />
          {task.parentTask && (
            <span className="task-card__parent">
              <Icon icon={qvArrowDownLeft} size="xsmall" />
              {task.parentTask.name}
            </span>
          )}
          <div className="task-card__title">
            {code && <span className="task-code">{code}</span>}
            <span className="task-card__name">{task.name}</span>
          </div>
          {allProjects && <ProjectSelector task={task} />}
          <div className="task-card__foot">
            <AssigneeFaces users={task.users} />
            <DueDate task={task} />
            <SubtasksMenu task={task} />
          </div>
        </article>
      )}
    </Draggable>
  );
});

/** A task as a row of the list view. */
export const TaskRow = memo(function TaskRow({ task, index }: TaskItemProps) {
  const { t } = useTranslation();
  const { allProjects } = useTaskBoard();
  const { updateTask } = useTaskUpdate();
  const open = useOpenTask(task.id);
  const navigate = useNavigate();
  const code = taskCode(task);
  return (
    <Draggable draggableId={task.id} index={index}>
      {(provided, snapshot) => (
        <div
          ref={provided.innerRef}
          {...provided.draggableProps}
          {...provided.dragHandleProps}
          className="task-row"
          role="listitem"
          data-task-id={task.id}
          data-dragging={snapshot.isDragging || undefined}
          aria-label={task.name ?? ""}
          onClick={open}
        >
          <span className="task-row__main">
            <StateDropdown
              task={task}
              onChange={(stateProject) =>
                void updateTask({ variables: { id: task.id, stateProject } }).catch(() => undefined)
              }
            />
            {code && <span className="task-code">{code}</span>}
            <span className="task-row__name">{task.name}</span>
            {task.parentTask && (
              <button
                type="button"
                className="task-row__parent"
                title={t("board.card.open_parent")}
                onClick={(event) => {
                  event.stopPropagation();
                  navigate({ search: `?t=${task.parentTask?.id}` });
                }}
              >
                <Icon icon={qvArrowDownLeft} size="xsmall" />
                {task.parentTask.name}
              </button>
            )}
            <SubtasksMenu task={task} />
          </span>
          {allProjects && (
            <span className="task-row__cell task-row__cell--space">
              <ProjectSelector task={task} />
            </span>
          )}
          <span className="task-row__cell">
            <AssigneeFaces users={task.users} />
          </span>
          <span className="task-row__cell">
            <DueDate task={task} />
          </span>
        </div>
      )}
    </Draggable>
  );
});
