import { useQuery } from "@apollo/client/react";
import { Droppable } from "@hello-pangea/dnd";
import { useMemo } from "react";
import { useTranslation } from "react-i18next";

import { GET_PROJECTS } from "../../../../js/queries/projects";
import type { Project } from "../../../../js/types";
import { useTaskDragging } from "../../../../hooks/tasks/use-task-dragging";
import { useRouteListId, useTaskStatesData } from "../../../../hooks/tasks/use-task-states-data";
import { useParams } from "../../../../routes/use-route-params";
import { BOARD_DROP_ID, DROP_KIND } from "../../../../utils/board/drop-decisions";
import { useDisplay } from "../../../../utils/display/display-settings";
import { DragArea } from "../../../basics/DragArea/DragArea";
import { BoardColumn } from "./BoardColumn";
import { BoardError, BoardOverlay, BoardSkeleton } from "./BoardStatus";
import { BoardAddMenu, QuickSection } from "./QuickSection";
import { TaskBoardContext, subtasksByParent, type TaskBoardContextValue } from "./board-context";
import "./TaskBoard.css";

const NO_PROJECTS: Project[] = [];
/** The hidden-column key of the all-projects routes. */
const PERSONAL_BOARD_KEY = "personal";

/**
 * The task view: one project's tasks (or all the user's) in columns, as a board of cards or a
 * list of rows, with drag and drop of cards and, by state, of columns.
 */
export default function TaskBoard() {
  const { t } = useTranslation();
  const { project, category } = useParams();
  const listId = useRouteListId();
  const allProjects = !project;
  const full = category === "tasks";

  const { data: projectsData } = useQuery(GET_PROJECTS, { fetchPolicy: "cache-first" });
  const projects = projectsData?.getProjects ?? NO_PROJECTS;
  const personal = projects.find((candidate) => candidate.isPersonal);

  const { filters } = useDisplay({ type: "task", projectId: project, category });
  const { states, built, tasks, projectStates, loading, error, refetch, setStates } =
    useTaskStatesData(filters, project ?? personal?.id);
  const { handleDragEnd } = useTaskDragging(filters, states, setStates);

  const view = filters.grid ? "board" : "list";
  const context = useMemo<TaskBoardContextValue>(
    () => ({
      spacesMap: new Map(projects.map((entry) => [entry.id, entry])),
      subtasksMap: subtasksByParent(tasks),
      projectStates,
      group: filters.group,
      view,
      allProjects,
      boardKey: project ?? PERSONAL_BOARD_KEY,
      projectId: project ?? personal?.id,
      listId,
      projects,
    }),
    [projects, tasks, projectStates, filters.group, view, allProjects, project, personal, listId],
  );

  let body;
  if (error) {
    body = <BoardError onRetry={() => void refetch().catch(() => undefined)} />;
  } else if (!built) {
    body = <BoardSkeleton />;
  } else {
    body = (
      <DragArea onDragEnd={handleDragEnd}>
        <Droppable
          droppableId={BOARD_DROP_ID}
          type={DROP_KIND.column}
          direction={view === "board" ? "horizontal" : "vertical"}
        >
          {(provided) => (
            <div
              ref={provided.innerRef}
              {...provided.droppableProps}
              className="task-board__columns"
              data-view={view}
            >
              {states.map((column, index) => (
                <BoardColumn key={column.id} column={column} index={index} />
              ))}
              {provided.placeholder}
              {filters.group === "section" && project && <QuickSection />}
            </div>
          )}
        </Droppable>
        {loading && <BoardOverlay />}
      </DragArea>
    );
  }

  return (
    <TaskBoardContext.Provider value={context}>
      <section
        className="dashboard-area task-board"
        aria-label={t("board.title")}
        data-full={full || undefined}
        data-view={view}
      >
        <header className="task-board__header">
          <h2>{t("board.title")}</h2>
          {full && project && <BoardAddMenu />}
        </header>
        <div className="task-board__scroller">{body}</div>
      </section>
    </TaskBoardContext.Provider>
  );
}
