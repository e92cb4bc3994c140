import type { ReactNode } from "react";
import { useTranslation } from "react-i18next";
import { useNavigate } from "react-router";
import {
  ContextMenu,
  DropdownMenu,
  Icon,
  qvEdit,
  qvExternalLink,
  qvLogout,
  qvMoreHorizontal,
  qvUserPlus,
  type IconDrawing,
} from "~/tindral";

import type { Project } from "../../../js/types";
import { useSpaceDelete } from "../../../hooks/projects/use-space-delete";
import { useParams } from "../../../routes/use-route-params";
import { useDashboardStore } from "../../stores";

export interface SpaceAction {
  key: string;
  label: string;
  icon: IconDrawing;
  danger?: boolean;
  perform: () => void;
}

/** The path of a space, keeping the category the user is in. */
export function spacePath(projectId: string, category: string | undefined): string {
  return `/${projectId}${category ? `/${category}` : ""}`;
}

/**
 * What can be done with a space, in menu order. The personal space is never shared or left,
 * so it only opens and is edited.
 */
export function useSpaceActions(project: Project): SpaceAction[] {
  const { t } = useTranslation();
  const navigate = useNavigate();
  const { category } = useParams();
  const setModal = useDashboardStore((state) => state.setModal);
  const { handleDelete } = useSpaceDelete();
  const actions: SpaceAction[] = [
    {
      key: "open",
      label: t("spaces.open"),
      icon: qvExternalLink,
      perform: () => navigate(spacePath(project.id, category)),
    },
    {
      key: "edit",
      label: t("spaces.edit_space"),
      icon: qvEdit,
      perform: () => setModal("project", project.id),
    },
  ];
  if (project.isPersonal) return actions;
  return [
    ...actions,
    {
      key: "invite",
      label: t("spaces.invite_users"),
      icon: qvUserPlus,
      perform: () => setModal("inviteUser", project.id),
    },
    {
      key: "leave",
      label: t("spaces.leave_space"),
      icon: qvLogout,
      danger: true,
      perform: () => handleDelete(project),
    },
  ];
}

/** The ellipsis button of a space's row, with the space's menu. */
export function SpaceMenuButton({
  project,
  actions,
}: {
  project: Project;
  actions: readonly SpaceAction[];
}) {
  const { t } = useTranslation();
  return (
    <DropdownMenu>
      <DropdownMenu.Trigger
        className="space-row__menu"
        aria-label={t("spaces.actions_for", { name: project.name ?? "" })}
      >
        <Icon icon={qvMoreHorizontal} size="small" />
      </DropdownMenu.Trigger>
      <DropdownMenu.Content position="bottom" align="end" className="space-menu">
        {actions.map((action) => (
          <DropdownMenu.Item
            key={action.key}
            className={action.danger ? "space-menu__danger" : undefined}
            onSelect={action.perform}
          >
            <Icon icon={action.icon} size="small" />
            {action.label}
          </DropdownMenu.Item>
        ))}
      </DropdownMenu.Content>
    </DropdownMenu>
  );
}

/** A right click anywhere on `children` opens the space's menu. */
export function SpaceContextMenu({
  actions,
  children,
}: {
  actions: readonly SpaceAction[];
  children: ReactNode;
}) {
  return (
    <ContextMenu>
      <ContextMenu.Trigger asChild>{children}</ContextMenu.Trigger>
      <ContextMenu.Content className="space-menu">
        {actions.map((action) => (
          <ContextMenu.Item
            key={action.key}
            className={action.danger ? "space-menu__danger" : undefined}
            onSelect={action.perform}
          >
            <Icon icon={action.icon} size="small" />
            {action.label}
          </ContextMenu.Item>
        ))}
      </ContextMenu.Content>
    </ContextMenu>
  );
}
