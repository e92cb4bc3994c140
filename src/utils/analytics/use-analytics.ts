import { useMemo } from "react";
import { getAnalyticsTeam, getAnalyticsUser } from "./identity";
import {
  buildGetStartedFlow,
  buildVirtualPageview,
  pushToDataLayer,
  type AuthEvent,
  type VirtualPageview,
} from "./tag-manager";

/** Page views and sign-up conversions for the tag manager's data layer; silent in development. */
export function useAnalytics() {
  return useMemo(() => ({ sendVirtualPageview, sendAuthEvent }), []);
}

export async function sendVirtualPageview(view: VirtualPageview): Promise<void> {
  if (import.meta.env.DEV) return;
  pushToDataLayer(await buildVirtualPageview(view, getAnalyticsUser()));
}

export async function sendAuthEvent(event: AuthEvent): Promise<void> {
  if (import.meta.env.DEV) return;
  const user = event.user ?? getAnalyticsUser();
  pushToDataLayer(await buildGetStartedFlow(event, user, getAnalyticsTeam()));
}
