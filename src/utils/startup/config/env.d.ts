interface ImportMetaEnv {
  readonly VITE_SENTRY_DSN?: string;
  readonly VITE_STATSIG_CLIENT_KEY?: string;
  readonly VITE_GTM_ID?: string;
  readonly VITE_CRISP_WEBSITE_ID?: string;
  readonly VITE_APP_VERSION?: string;
  readonly VITE_APP_HTTP_SERVER?: string;
  readonly VITE_APP_WS_SERVER?: string;
  readonly VITE_APP_WS_COLLABORATION_SERVER?: string;
  readonly VITE_CDN?: string;
  readonly VITE_FIREBASE_CONFIG?: string;
  readonly VITE_FIREBASE_VAPID_KEY?: string;
  readonly VITE_DEV_ORIGINS?: string;
  /** Parent domain of the team sub-domains, such as "quorvia.example"; empty keeps one origin. */
  readonly VITE_SERVICE_DOMAIN?: string;
  /** The makers' public website, where a signed-out person lands; empty keeps "/signin". */
  readonly VITE_PUBLIC_WEBSITE?: string;
  /** The makers' feature-request page behind the account menu's "Feedback". */
  readonly VITE_FEEDBACK_URL?: string;
}
