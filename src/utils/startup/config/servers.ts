/** Where the client finds the service. Fixed at build time. */
export interface ServerConfig {
  /** API base address ending with "/"; GraphQL requests go to this address itself. */
  httpServer: string;
  /** GraphQL subscriptions (graphql-transport-ws). */
  wsServer: string;
  /** Collaborative editing socket. */
  wsCollaborationServer: string;
  /** Base address of uploaded files; empty serves them from the API. */
  cdn: string;
  firebaseConfig: string;
  firebaseVapidKey: string;
}

type ServerEnv = Pick<
  ImportMetaEnv,
  | "VITE_APP_HTTP_SERVER"
  | "VITE_APP_WS_SERVER"
  | "VITE_APP_WS_COLLABORATION_SERVER"
  | "VITE_CDN"
  | "VITE_FIREBASE_CONFIG"
  | "VITE_FIREBASE_VAPID_KEY"
>;

/**
 * Reads the server addresses. The local profile leaves them empty: the service then serves the
 * page and the API on the page's own origin.
 */
export function readServerConfig(
  env: ServerEnv = import.meta.env,
  location: Pick<Location, "origin" | "protocol" | "host"> = window.location,
): ServerConfig {
  const socketBase = `${location.protocol === "https:" ? "wss:" : "ws:"}//${location.host}`;
  return {
    httpServer: withTrailingSlash(setting(env.VITE_APP_HTTP_SERVER) || location.origin),
    wsServer: setting(env.VITE_APP_WS_SERVER) || `${socketBase}/graphql`,
    wsCollaborationServer:
      setting(env.VITE_APP_WS_COLLABORATION_SERVER) || `${socketBase}/collaboration`,
    cdn: setting(env.VITE_CDN),
    firebaseConfig: setting(env.VITE_FIREBASE_CONFIG),
    firebaseVapidKey: setting(env.VITE_FIREBASE_VAPID_KEY),
  };
}

function setting(value: unknown): string {
  return typeof value === "string" ? value.trim() : "";
}

function withTrailingSlash(address: string): string {
  return address.endsWith("/") ? address : `${address}/`;
}
