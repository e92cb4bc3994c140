// Small pieces that board cards and list rows share.
import { useTranslation } from "react-i18next";
import { DropdownMenu, Icon, qvBriefcase, qvClock, qvUser } from "~/tindral";
import { useNavigate } from "react-router";

import { stateColor, type Project, type Task } from "../../../../js/types";
import { useTaskUpdate } from "../../../../hooks/tasks/use-task-update";
import { useParams } from "../../../../routes/use-route-params";

import { PersonAvatar } from "../../Frame/PersonAvatar";
import { NO_STATE_COLOUR } from "./StateDropdown";
import { useTaskBoard } from "./board-context";

const DUE_TODAY_COLOUR = "#00945e";
const OVERDUE_COLOUR = "#ff4570";

/** "[MAR-12]": the project's first three letters and the task's code. */
export function taskCode(task: Task): string | null {
  if (!task.idCode) return null;
  return `[${(task.project?.name ?? "").slice(0, 3).toUpperCase()}-${task.idCode}]`;
}

/** Up to three faces; with more than three assignees two faces and "+n". */
export function AssigneeFaces({ users }: { users: Task["users"] }) {
  const { t } = useTranslation();
  const list = users ?? [];
  if (!list.length) {
    return (
      <span className="task-faces task-faces--none" aria-label={t("board.card.no_assignees")}>
        <Icon icon={qvUser} size="small" />
      </span>
    );
  }
  const shown = list.length > 3 ? list.slice(0, 2) : list.slice(0, 3);
  return (
    <span className="task-faces">
      {shown.map((user) => (
        <PersonAvatar key={user.id} person={user} size="2xsmall" variant="secondary" />
      ))}
      {list.length > 3 && <span className="task-faces__more">+{list.length - 2}</span>}
    </span>
  );
}

/** The due date: "Today" or day and short month; green today or done, red once past. */
export function DueDate({ task }: { task: Task }) {
  const { t, i18n } = useTranslation();
  if (!task.deadline) return null;
  const due = new Date(task.deadline);
  if (Number.isNaN(due.getTime())) return null;
  const now = new Date();
  const today = due.toDateString() === now.toDateString();
  const done = task.stateProject?.value === "Completed";
  const colour =
    today || done ? DUE_TODAY_COLOUR : due.getTime() < now.getTime() ? OVERDUE_COLOUR : undefined;
  const text = today
    ? t("board.card.today")
    : due.toLocaleDateString(i18n.language, { day: "numeric", month: "short" });
  return (
    <span className="task-due" style={{ color: colour }}>
      <Icon icon={qvClock} size="xsmall" />
      {text}
    </span>
  );
}

/** The dot or square of a state's colour; grey without a state. */
export function StateDot({ task }: { task: Task }) {
  const colour = task.stateProject ? stateColor(task.stateProject.icon) : NO_STATE_COLOUR;
  return <span className="task-state-dot" style={{ background: colour }} />;
}

/** The address of a subtask: the route's project, the tasks category when open, and "?t=". */
export function subtaskPath(
  projectId: string | undefined,
  category: string | undefined,
  id: string,
) {
  const base = projectId ? `/${projectId}` : "";
  return `${base}${category === "tasks" ? "/tasks" : ""}?t=${id}`;
}

/** The task's subtasks among the loaded tasks, as a menu; a choice opens that subtask. */
export function SubtasksMenu({ task }: { task: Task }) {
  const { t } = useTranslation();
  const { subtasksMap } = useTaskBoard();
  const navigate = useNavigate();
  const { project, category } = useParams();
  const subtasks = subtasksMap.get(task.id) ?? [];
  if (!subtasks.length) return null;
  return (
    <DropdownMenu>
      <DropdownMenu.Trigger asChild>
        <button
          type="button"
          className="task-subtasks"
          onClick={(event) => event.stopPropagation()}
        >
          {subtasks.length === 1 ? t("board.card.subtask") : t("board.card.subtasks")}
          <span className="task-subtasks__count">{subtasks.length}</span>
        </button>
      </DropdownMenu.Trigger>
      <DropdownMenu.Content position="bottom" onClick={(event) => event.stopPropagation()}>
        {subtasks.map((subtask) => (
          <DropdownMenu.Item
            key={subtask.id}
            className="task-subtasks__item"
            onSelect={() => navigate(subtaskPath(project, category, subtask.id))}
          >
            <StateDot task={subtask} />
            {subtask.name}
          </DropdownMenu.Item>
        ))}
      </DropdownMenu.Content>
    </DropdownMenu>
  );
}

/** On the all-projects routes: the task's project, and a menu that moves it to another one. */
export function ProjectSelector({ task }: { task: Task }) {
  const { t } = useTranslation();
  const { projects, spacesMap } = useTaskBoard();
  const { moveProject } = useTaskUpdate();
  const current = task.project?.id ? spacesMap.get(task.project.id) : undefined;
  const others = projects.filter((project) => project.id !== task.project?.id);
  const name = current?.isPersonal
    ? t("board.card.personal")
    : (current?.name ?? task.project?.name);
  return (
    <DropdownMenu>
      <DropdownMenu.Trigger asChild>
        <button type="button" className="task-project" onClick={(event) => event.stopPropagation()}>
          <Icon icon={qvBriefcase} size="xsmall" />
          <span className="task-project__name">{name}</span>
        </button>
      </DropdownMenu.Trigger>
      <DropdownMenu.Content position="bottom" onClick={(event) => event.stopPropagation()}>
        {others.map((project: Project) => (
          <DropdownMenu.Item
            key={project.id}
            onSelect={() => void moveProject(task, project).catch(() => undefined)}
          >
            {project.isPersonal ? t("board.card.personal") : project.name}
          </DropdownMenu.Item>
        ))}
      </DropdownMenu.Content>
    </DropdownMenu>
  );
}
