import { Draggable, Droppable, type DropResult } from "@hello-pangea/dnd";
import { useState } from "react";
import { useTranslation } from "react-i18next";
import { Link, useNavigate } from "react-router";
import { Button, Icon, qvChevronRight, qvDragHandle, qvHome, qvPlus, Skeleton } from "~/tindral";

import { DragArea } from "../../basics/DragArea/DragArea";
import type { Project } from "../../../js/types";
import { useSpaceData } from "../../../hooks/projects/use-space-data";
import { useSpacePosition } from "../../../hooks/projects/use-space-position";
import { useParams } from "../../../routes/use-route-params";
import { isSignedIn } from "../../../utils/helpers/cookies";
import { calculateNewPosition } from "../../../utils/helpers/sorting";
import { useDashboardStore } from "../../stores";
import { canExpand, expandedForRoute } from "./navigation-expansion";
import { SpaceContextMenu, SpaceMenuButton, spacePath, useSpaceActions } from "./SpaceMenu";
import { SpaceMark } from "./SpaceMark";
import { SpaceTree } from "./SpaceTree";
import "./Spaces.css";

/** The drop list of the space rows. */
export const SPACES_LIST = "spaces-list";
const PLACEHOLDER_ROWS = 5;
const logFailure = (error: unknown) =>
  console.error("[NavigationMaster] UpdateSpacePosition failed:", error);

function SpaceRow({
  project,
  index,
  active,
  expandable,
  expanded,
  onToggle,
}: {
  project: Project;
  index: number;
  active: boolean;
  expandable: boolean;
  expanded: boolean;
  onToggle: () => void;
}) {
  const { t } = useTranslation();
  const navigate = useNavigate();
  const { category } = useParams();
  const setChat = useDashboardStore((state) => state.setChat);
  const actions = useSpaceActions(project);
  const name = project.name ?? "";

  return (
    <Draggable draggableId={project.id} index={index} disableInteractiveElementBlocking>
      {(drag, snapshot) => (
        <li
          ref={drag.innerRef}
          {...drag.draggableProps}
          className="space-item"
          data-dragging={snapshot.isDragging || undefined}
        >
          <SpaceContextMenu actions={actions}>
            <div
              {...drag.dragHandleProps}
              className="space-row"
              data-active={active || undefined}
              aria-label={name}
              role="group"
            >
              {expandable && (
                <button
                  type="button"
                  className="space-row__expand"
                  aria-expanded={expanded}
                  aria-label={t(expanded ? "spaces.fold" : "spaces.unfold", { name })}
                  onClick={onToggle}
                >
                  <Icon icon={qvChevronRight} size="xsmall" />
                </button>
              )}
              <button
                type="button"
                className="space-row__open"
                aria-current={active ? "page" : undefined}
                onClick={() => {
                  setChat(undefined);
                  navigate(spacePath(project.id, category));
                }}
              >
                <SpaceMark project={project} />
                <span className="space-row__name">{name}</span>
              </button>
              {!project.isPersonal && (
                <>
                  <span className="space-row__grip" aria-hidden>
                    <Icon icon={qvDragHandle} size="small" />
                  </span>
                  <SpaceMenuButton project={project} actions={actions} />
                </>
              )}
            </div>
          </SpaceContextMenu>
          {expanded && category && <SpaceTree project={project} category={category} />}
        </li>
      )}
    </Draggable>
  );
}

function EmptySpaces() {
  const { t } = useTranslation();
  const setModal = useDashboardStore((state) => state.setModal);
  return (
    <div className="spaces-empty">
      <img className="spaces-empty__picture" src="/images/basiced/Noprojects.png" alt="" />
      <p className="spaces-empty__text">{t("spaces.empty", { name: t("spaces.spaces") })}</p>
      <Button
        variant="secondary"
        size="small"
        startAdornment={<Icon icon={qvPlus} size="small" />}
        onClick={() => setModal("project")}
      >
        {t("spaces.new_space")}
      </Button>
    </div>
  );
}

/** Whose rows are unfolded: reset from the route on every change of space or category. */
function useExpandedRows(project: string | undefined, category: string | undefined) {
  const [expanded, setExpanded] = useState<string[]>(() => expandedForRoute(project, category));
  const [route, setRoute] = useState({ project, category });
  if (route.project !== project || route.category !== category) {
    setRoute({ project, category });
    setExpanded(expandedForRoute(project, category));
  }
  const toggle = (id: string) =>
    setExpanded((open) =>
      open.includes(id) ? open.filter((entry) => entry !== id) : [...open, id],
    );
  return { expanded, toggle };
}

/**
 * The sidebar's spaces: "All Spaces", then one row per space in the user's order, which a drag
 * changes. A row opens its space, keeping the category.
 */
export function NavigationMaster() {
  const { t } = useTranslation();
  const { project: openProject, category } = useParams();
  // Some dashboard addresses open without a session: there are no spaces to show then.
  const signedOut = !isSignedIn();
  const { spaces, loading } = useSpaceData({ skip: signedOut });
  const { updateSpacePosition } = useSpacePosition();
  const { expanded, toggle } = useExpandedRows(openProject, category);
  const expandable = canExpand(category);

  const handleDragEnd = ({ source, destination, draggableId }: DropResult) => {
    if (!destination || destination.droppableId !== SPACES_LIST) return;
    if (destination.index === source.index) return;
    const position = calculateNewPosition(spaces, source.index, destination.index);
    void updateSpacePosition(draggableId, position).catch(logFailure);
  };

  if (signedOut) return null;
  if (loading && spaces.length === 0) {
    return (
      <div className="spaces" aria-busy>
        {Array.from({ length: PLACEHOLDER_ROWS }, (_, row) => (
          <div key={row} className="spaces__placeholder">
            <Skeleton width={22} height={22} />
            <Skeleton height={12} style={{ flex: 1 }} />
          </div>
        ))}
      </div>
    );
  }
  if (spaces.length === 0) return <EmptySpaces />;

  return (
    <nav
      className="spaces"
      aria-label={t("spaces.spaces")}
      data-expandable={expandable || undefined}
    >
      <Link
        to={`/overview${category ? `/${category}` : ""}`}
        className="space-row space-row--all"
        data-active={!openProject || undefined}
        aria-current={!openProject ? "page" : undefined}
      >
        <span className="space-mark space-mark--small space-mark--home" aria-hidden>
          <Icon icon={qvHome} size="small" />
        </span>
        <span className="space-row__name">{t("spaces.all_spaces")}</span>
      </Link>
      {/* The list's own drag context: the board's is a sibling, never a parent. */}
      <DragArea onDragEnd={handleDragEnd}>
        <Droppable droppableId={SPACES_LIST}>
          {(drop) => (
            <ul ref={drop.innerRef} {...drop.droppableProps} className="spaces__list">
              {spaces.map((project, index) => (
                <SpaceRow
                  key={project.id}
                  project={project}
                  index={index}
                  active={project.id === openProject}
                  expandable={expandable}
                  expanded={expandable && expanded.includes(project.id)}
                  onToggle={() => toggle(project.id)}
                />
              ))}
              {drop.placeholder}
            </ul>
          )}
        </Droppable>
      </DragArea>
    </nav>
  );
}
