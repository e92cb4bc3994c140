interface ImportMetaEnv {
  readonly VITE_SENTRY_DSN?: string;
  readonly VITE_STATSIG_CLIENT_KEY?: string;
  readonly VITE_GTM_ID?: string;
  readonly VITE_CRISP_WEBSITE_ID?: string;
  readonly VITE_APP_VERSION?: string;
}
