import type { ComponentType, ReactElement } from "react";

import { lazyWithRetry } from "../../../../utils/startup/lazy-with-retry";

/** A page as a chunk of its own, fetched the first time it is shown. */
function lazyPage(importer: () => Promise<{ default: ComponentType }>): ReactElement {
  const Page = lazyWithRetry(importer);
  return <Page />;
}

const PAGES = new Map<string | undefined, ReactElement>([
  [undefined, lazyPage(() => import("./pages/AccountPage"))],
  ["notifications", lazyPage(() => import("./pages/NotificationsPage"))],
  ["analytics", lazyPage(() => import("./pages/AnalyticsPage"))],
  ["reports", lazyPage(() => import("./pages/ReportsPage"))],
  ["team-settings", lazyPage(() => import("./pages/TeamSettingsPage"))],
  ["agents", lazyPage(() => import("./pages/AgentsPage"))],
  ["members", lazyPage(() => import("./pages/MembersPage"))],
  ["integrations", lazyPage(() => import("./pages/IntegrationsPage"))],
]);

/**
 * The page a profile route shows.
 * @param id the route's `id` segment; none for the account page
 * @returns the page, loaded on first use, or null for an `id` no page answers to
 */
export function profilePage(id: string | undefined): ReactElement | null {
  return PAGES.get(id) ?? null;
}
