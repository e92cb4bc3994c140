import { Suspense, useEffect, useState, type CSSProperties, type ReactNode } from "react";
import { useLocation } from "react-router";
import { getSidebarThemeColors, setThemeMode, sidebarThemeStyle } from "~/tindral";
import { useCurrentUser } from "../../hooks/users/use-current-user";
import { useInitializeUser } from "../../hooks/users/use-initialize-user";
import { useSubscriptions } from "../../hooks/use-subscriptions";
import { useUserSettings } from "../../hooks/users/use-user-settings";
import { useParams } from "../../routes/use-route-params";
import { useCrisp } from "../../utils/analytics";
import { lazyWithRetry } from "../../utils/startup/lazy-with-retry";
import { Sidebar } from "./Frame/Sidebar";
import { TopBar } from "./Frame/TopBar";
import { DashboardDialogs } from "./Invite/DashboardDialogs";
import { AreaSkeleton, ChatSkeleton, type SkeletonArea } from "./AreaSkeleton";
import { SidePanel } from "./SidePanel";
import { useOneTimeQueryParams } from "./use-one-time-query-params";
import "./Dashboard.css";

const TaskBoard = lazyWithRetry(() => import("./Mainscreen/Tasks/TaskBoard"));
const DocsArea = lazyWithRetry(() => import("./Mainscreen/Docs/DocsArea"));
const FilesArea = lazyWithRetry(() => import("./Mainscreen/Files/FilesArea"));
const MeetsArea = lazyWithRetry(() => import("./Mainscreen/Meets/MeetsArea"));
const ProfileArea = lazyWithRetry(() => import("./Mainscreen/Profile/ProfileArea"));
const ChatArea = lazyWithRetry(() => import("./Chat/ChatArea"));

function Area({ skeleton, children }: { skeleton: SkeletonArea; children: ReactNode }) {
  return <Suspense fallback={<AreaSkeleton area={skeleton} />}>{children}</Suspense>;
}

function MainArea({ category }: { category?: string }) {
  switch (category) {
    case "tasks":
      return (
        <Area skeleton="tasks">
          <TaskBoard />
        </Area>
      );
    case "docs":
      return (
        <Area skeleton="docs">
          <DocsArea />
        </Area>
      );
    case "files":
      return (
        <Area skeleton="files">
          <FilesArea />
        </Area>
      );
    case "meets":
      return (
        <Area skeleton="meets">
          <MeetsArea />
        </Area>
      );
    case "profile":
      return (
        <Area skeleton="profile">
          <ProfileArea />
        </Area>
      );
    default:
      return (
        <>
          <Area skeleton="tasks">
            <TaskBoard />
          </Area>
          <Area skeleton="overviewDocs">
            <DocsArea />
          </Area>
          <Area skeleton="files">
            <FilesArea />
          </Area>
          <Area skeleton="meets">
            <MeetsArea />
          </Area>
        </>
      );
  }
}

const SIDEBAR_ID = "dashboard-sidebar";

/** Follows the user's dark-mode setting once the user is known (another device may have changed it). */
function useThemeFollowsUser(known: boolean, dark: boolean) {
  useEffect(() => {
    if (known) setThemeMode(dark ? "dark" : "light");
  }, [known, dark]);
}

/**
 * The signed-in workspace: the sidebar in the user's colours, the top bar, the main area chosen
 * by the address (or the chat), the side panel at the right, and the dashboard's dialogs.
 */
export default function Dashboard() {
  const { category } = useParams();
  const { pathname } = useLocation();
  useOneTimeQueryParams();
  useInitializeUser();
  useSubscriptions();
  useCrisp();

  const { user } = useCurrentUser();
  const { getSetting } = useUserSettings();
  const dark = getSetting("darkmode");
  useThemeFollowsUser(user !== null, dark);
  const frameStyle = sidebarThemeStyle(getSidebarThemeColors(user?.theme, dark)) as CSSProperties;

  // On a phone the sidebar is a drawer over the page, opened from the top bar.
  const [drawerOpen, setDrawerOpen] = useState(false);
  useEffect(() => {
    if (!drawerOpen) return;
    const closeOnEscape = (event: KeyboardEvent) => {
      if (event.key === "Escape") setDrawerOpen(false);
    };
    window.addEventListener("keydown", closeOnEscape);
    return () => window.removeEventListener("keydown", closeOnEscape);
  }, [drawerOpen]);

  const showsChat = pathname.includes("/chats");
  return (
    <div className="dashboard" style={frameStyle} data-drawer-open={drawerOpen || undefined}>
      <Sidebar id={SIDEBAR_ID} onNavigate={() => setDrawerOpen(false)} />
      {drawerOpen && (
        <div className="dashboard__scrim" aria-hidden onClick={() => setDrawerOpen(false)} />
      )}
      <div className="dashboard__column">
        <TopBar
          menu={{
            controls: SIDEBAR_ID,
            open: drawerOpen,
            onToggle: () => setDrawerOpen((open) => !open),
          }}
        />
        <main className="dashboard__main">
          {showsChat ? (
            <Suspense fallback={<ChatSkeleton />}>
              <ChatArea />
            </Suspense>
          ) : (
            <MainArea category={category} />
          )}
        </main>
      </div>
      <SidePanel />
      <DashboardDialogs />
    </div>
  );
}
