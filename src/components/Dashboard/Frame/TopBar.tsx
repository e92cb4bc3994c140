import { useTranslation } from "react-i18next";
import { useLocation, useNavigate } from "react-router";
import { ButtonIcon, Icon, qvCalendar, qvClose, qvHome, qvMenu, qvMoon, qvSun } from "~/tindral";

import { useSpaceData } from "../../../hooks/projects/use-space-data";
import { useCurrentUser } from "../../../hooks/users/use-current-user";
import { useUserSettings } from "../../../hooks/users/use-user-settings";
import { useParams } from "../../../routes/use-route-params";
import { useDashboardStore } from "../../stores";
import { SpaceMark } from "../Spaces/SpaceMark";
import { AccountMenu } from "./AccountMenu";
import { InviteArea } from "./InviteArea";

/**
 * Where the user is: the open space (a click goes to its home page), the chats, or all spaces.
 * Plain text otherwise: each area names itself with its own heading.
 */
function Title() {
  const { t } = useTranslation();
  const navigate = useNavigate();
  const { project: projectId } = useParams();
  const { pathname } = useLocation();
  const { space } = useSpaceData({ projectId, skip: !projectId });

  if (pathname.includes("/chats")) {
    return <p className="dashboard-topbar__title">{t("dashboard.chats")}</p>;
  }
  if (projectId) {
    return (
      <button
        type="button"
        className="dashboard-topbar__title dashboard-topbar__space"
        onClick={() => navigate(`/${projectId}`)}
      >
        {space && <SpaceMark project={space} />}
        <span className="dashboard-topbar__name">{space?.name ?? ""}</span>
      </button>
    );
  }
  return (
    <p className="dashboard-topbar__title dashboard-topbar__space">
      <Icon icon={qvHome} size="medium" />
      <span className="dashboard-topbar__name">{t("spaces.all_spaces")}</span>
    </p>
  );
}

const logDarkModeFailure = (error: unknown) =>
  console.error("[TopBar] Dark mode could not be stored:", error);

/**
 * The bar over the main area: where the user is, the invite area, the calendar panel's toggle,
 * dark mode and the account.
 */
export function TopBar({
  menu,
}: {
  /** The phone's drawer: the element it shows, whether it is open, and its toggle. */
  menu?: { controls: string; open: boolean; onToggle: () => void };
}) {
  const { t } = useTranslation();
  const { user } = useCurrentUser();
  const { getSetting, handleDarkMode } = useUserSettings();
  const dark = getSetting("darkmode");
  const calendarOpen = useDashboardStore((state) => state.slidebar === "calendar");
  const setSlidebar = useDashboardStore((state) => state.setSlidebar);

  return (
    <header className="dashboard-topbar">
      {menu && (
        <ButtonIcon
          variant="ghost"
          size="small"
          shadow={false}
          className="dashboard-topbar__menu"
          icon={menu.open ? qvClose : qvMenu}
          aria-label={t(menu.open ? "dashboard.close_menu" : "dashboard.open_menu")}
          aria-expanded={menu.open}
          aria-controls={menu.controls}
          onClick={menu.onToggle}
        />
      )}
      <Title />
      <div className="dashboard-topbar__actions">
        <InviteArea />
        {user && (
          <ButtonIcon
            variant="ghost"
            size="small"
            shadow={false}
            icon={qvCalendar}
            aria-label={t("dashboard.calendar")}
            aria-pressed={calendarOpen}
            onClick={() => setSlidebar(calendarOpen ? undefined : "calendar")}
          />
        )}
        {user && (
          <ButtonIcon
            variant="ghost"
            size="small"
            shadow={false}
            icon={dark ? qvSun : qvMoon}
            aria-label={t("account.dark_mode")}
            aria-pressed={dark}
            onClick={() => void handleDarkMode().catch(logDarkModeFailure)}
          />
        )}
        <AccountMenu />
      </div>
    </header>
  );
}
