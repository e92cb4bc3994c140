import {
  readOutsideServicesConfig,
  type OutsideServicesConfig,
} from "../startup/config/outside-services";
import { runWhenIdle } from "../startup/run-when-idle";
import { hashEmail } from "./hash-email";
import type { AnalyticsTeam, AnalyticsUser } from "./statsig-user";

export const DATA_LAYER_NAME = "dataLayer";
const TAG_MANAGER_SCRIPT_ID = "gtm-script";

declare global {
  interface Window {
    dataLayer?: Array<Record<string, unknown>>;
  }
}

export function pushToDataLayer(entry: Record<string, unknown>): void {
  (window.dataLayer ??= []).push(entry);
}

/** Whether the tag manager already runs on this page (started by us or by the page itself). */
export function isTagManagerStarted(doc: Document = document): boolean {
  return (
    doc.getElementById(TAG_MANAGER_SCRIPT_ID) !== null ||
    (window.dataLayer ?? []).some((entry) => "gtm.start" in entry)
  );
}

/**
 * Starts the tag manager in production builds that have a container id, once per page, when the
 * page is idle. Resolves to whether it started.
 */
export function initializeAnalytics(
  config: OutsideServicesConfig = readOutsideServicesConfig(),
): Promise<boolean> {
  if (config.isDevelopment || !config.gtmId || isTagManagerStarted()) {
    return Promise.resolve(false);
  }
  return new Promise((resolve) => {
    runWhenIdle(() => {
      if (isTagManagerStarted()) return resolve(false);
      pushToDataLayer({ "gtm.start": Date.now(), event: "gtm.js" });
      const script = document.createElement("script");
      script.id = TAG_MANAGER_SCRIPT_ID;
      script.async = true;
      script.src = `https://www.googletagmanager.com/gtm.js?id=${encodeURIComponent(
        config.gtmId,
      )}&l=${DATA_LAYER_NAME}`;
      document.head.appendChild(script);
      resolve(true);
    }, 5000);
  });
}

export interface VirtualPageview {
  virtualPath: string;
  pageTitle: string;
}

export async function buildVirtualPageview(
  { virtualPath, pageTitle }: VirtualPageview,
  user: AnalyticsUser | null,
): Promise<Record<string, unknown>> {
  return {
    event: "virtualPageview",
    pageTitle,
    virtualPath,
    customerId: user?.id,
    hashedEmail: user?.email ? await hashEmail(user.email) : undefined,
  };
}

export interface AuthEvent {
  eventAction: "userCreated" | "userConfirmed";
  eventLabel: string;
  user?: AnalyticsUser | null;
}

export async function buildGetStartedFlow(
  { eventAction, eventLabel }: AuthEvent,
  user: AnalyticsUser | null,
  team: AnalyticsTeam | null,
): Promise<Record<string, unknown>> {
  return {
    event: "getStartedFlow",
    eventAction,
    eventLabel,
    customerId: user?.id,
    hashedEmail: user?.email ? await hashEmail(user.email) : undefined,
    teamInvitedCount: team?.users?.length ?? 0,
    teamId: team?.id,
    teamStorage: team?.storage,
  };
}
