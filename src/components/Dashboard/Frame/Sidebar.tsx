import { useTranslation } from "react-i18next";
import { Link, useLocation } from "react-router";
import { Icon, qvBoard, qvChat, qvFileText, qvFolder, qvHome, qvVideo } from "~/tindral";
import type { IconDrawing } from "~/tindral";

import { useParams } from "../../../routes/use-route-params";
import { CreateButton } from "../Spaces/CreateButton";
import { NavigationMaster } from "../Spaces/NavigationMaster";
import { TeamSwitcher } from "./TeamSwitcher";

interface NavEntry {
  category?: string;
  labelKey: string;
  icon: IconDrawing;
}

const AREAS: readonly NavEntry[] = [
  { labelKey: "dashboard.overview", icon: qvHome },
  { category: "tasks", labelKey: "dashboard.tasks", icon: qvBoard },
  { category: "docs", labelKey: "dashboard.docs", icon: qvFileText },
  { category: "files", labelKey: "dashboard.files", icon: qvFolder },
  { category: "meets", labelKey: "dashboard.meets", icon: qvVideo },
];

/**
 * The coloured column at the left: the team switcher and the "Create" menu over the workspace's
 * areas and the spaces. On a phone it is a drawer, which `onNavigate` closes once an area or a
 * space is chosen.
 */
export function Sidebar({ id, onNavigate }: { id?: string; onNavigate?: () => void }) {
  const { t } = useTranslation();
  const { project, category } = useParams();
  const { pathname } = useLocation();
  const base = `/${project ?? "overview"}`;
  const inChat = pathname.includes("/chats");

  return (
    <aside
      id={id}
      className="dashboard-sidebar"
      onClick={(event) => {
        const target = event.target as Element;
        if (target.closest("a, .space-row__open")) onNavigate?.();
      }}
    >
      <TeamSwitcher />
      <CreateButton />
      <nav className="dashboard-sidebar__nav" aria-label={t("dashboard.workspace")}>
        {AREAS.map((entry) => {
          const active = !inChat && category === entry.category;
          return (
            <Link
              key={entry.labelKey}
              to={entry.category ? `${base}/${entry.category}` : base}
              className="dashboard-sidebar__link"
              data-active={active || undefined}
              aria-current={active ? "page" : undefined}
            >
              <Icon icon={entry.icon} size="medium" />
              {t(entry.labelKey)}
            </Link>
          );
        })}
        <Link
          to="/chats"
          className="dashboard-sidebar__link"
          data-active={inChat || undefined}
          aria-current={inChat ? "page" : undefined}
        >
          <Icon icon={qvChat} size="medium" />
          {t("dashboard.chats")}
        </Link>
      </nav>
      <NavigationMaster />
    </aside>
  );
}
