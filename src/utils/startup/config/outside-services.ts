/**
 * Build-time settings of the outside services. Each service stays off, without loading its code
 * or sending anything, while its key is empty, which is the default.
 */
export interface OutsideServicesConfig {
  /** Error monitoring project address. */
  sentryDsn: string;
  /** Feature flags and product events. */
  statsigClientKey: string;
  /** Tag-manager container. */
  gtmId: string;
  /** Support chat website. */
  crispWebsiteId: string;
  appVersion: string;
  isDevelopment: boolean;
}

export const DEFAULT_APP_VERSION = "1.0.0";

export function readOutsideServicesConfig(
  env: ImportMetaEnv = import.meta.env,
): OutsideServicesConfig {
  return {
    sentryDsn: setting(env.VITE_SENTRY_DSN),
    statsigClientKey: setting(env.VITE_STATSIG_CLIENT_KEY),
    gtmId: setting(env.VITE_GTM_ID),
    crispWebsiteId: setting(env.VITE_CRISP_WEBSITE_ID),
    appVersion: setting(env.VITE_APP_VERSION) || DEFAULT_APP_VERSION,
    isDevelopment: Boolean(env.DEV),
  };
}

function setting(value: unknown): string {
  return typeof value === "string" ? value.trim() : "";
}
