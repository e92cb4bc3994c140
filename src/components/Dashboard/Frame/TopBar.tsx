import { useTranslation } from "react-i18next";
import { useLocation } from "react-router";
import { ButtonIcon, qvCalendar, qvClose, qvMenu, qvMoon, qvSun } from "~/tindral";

import { useCurrentUser } from "../../../hooks/users/use-current-user";
import { useUserSettings } from "../../../hooks/users/use-user-settings";
import { useParams } from "../../../routes/use-route-params";
import { useDashboardStore } from "../../stores";
import { AccountMenu } from "./AccountMenu";
import { InviteArea } from "./InviteArea";

const TITLE_KEYS: Record<string, string> = {
  tasks: "dashboard.tasks",
  docs: "dashboard.docs",
  files: "dashboard.files",
  meets: "dashboard.meets",
  profile: "dashboard.profile",
};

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
  const { category } = useParams();
  const { pathname } = useLocation();
  const { user } = useCurrentUser();
  const { getSetting, handleDarkMode } = useUserSettings();
  const dark = getSetting("darkmode");
  const calendarOpen = useDashboardStore((state) => state.slidebar === "calendar");
  const setSlidebar = useDashboardStore((state) => state.setSlidebar);
  const titleKey = pathname.includes("/chats")
    ? "dashboard.chats"
    : (TITLE_KEYS[category ?? ""] ?? "dashboard.overview");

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
      {/* Plain text: each area names itself with its own heading. */}
      <p className="dashboard-topbar__title">{t(titleKey)}</p>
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
