import {
  qvBell,
  qvBot,
  qvChart,
  qvLayers,
  qvSettings,
  qvSparkles,
  qvUser,
  qvUsers,
  type IconDrawing,
} from "~/tindral";

export interface ProfileEntry {
  /** The route's `id` segment of the page; none for the account page. */
  id?: string;
  labelKey: string;
  icon: IconDrawing;
}

/** The user's own pages. */
export const PERSONAL_ENTRIES: readonly ProfileEntry[] = [
  { labelKey: "profile.my_account", icon: qvUser },
  { id: "notifications", labelKey: "profile.notifications", icon: qvBell },
  { id: "analytics", labelKey: "profile.analytics", icon: qvChart },
];

/** The current team's pages. */
export const TEAM_ENTRIES: readonly ProfileEntry[] = [
  { id: "team-settings", labelKey: "profile.general", icon: qvSettings },
  { id: "agents", labelKey: "profile.agents", icon: qvBot },
  { id: "members", labelKey: "profile.members", icon: qvUsers },
  { id: "integrations", labelKey: "profile.integrations", icon: qvLayers },
  { id: "reports", labelKey: "profile.reports", icon: qvSparkles },
];

/**
 * The address of a profile page.
 * @param project the open project, or none on the overview
 * @param id the page's route segment, or none for the account page
 * @returns "/" + project or "overview" + "/profile", then "/" + id when there is one
 */
export function profileAddress(project: string | undefined, id: string | undefined): string {
  const base = `/${project ?? "overview"}/profile`;
  return id === undefined ? base : `${base}/${id}`;
}
