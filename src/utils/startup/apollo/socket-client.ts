import { createClient, type Client } from "graphql-ws";
import { getCookie } from "../../helpers/cookies";
import { attachRecoveryListeners, waitBeforeRetry } from "./socket-retry";

export const SOCKET_KEEP_ALIVE_MS = 10_000;

/** The parameters sent when the socket opens: the bearer token and the raw "user" cookie. */
export function socketConnectionParams(
  cookies: string = document.cookie,
): Record<string, string> | undefined {
  const token = getCookie("ws-access-token", cookies);
  const user = getCookie("user", cookies);
  if (token === undefined || user === undefined) return undefined;
  return { authorization: `Bearer ${token}`, user };
}

/** The socket reconnects only while the session has a socket token. */
export function shouldRetrySocket(cookies: string = document.cookie): boolean {
  return getCookie("ws-access-token", cookies) !== undefined;
}

function logSocket(what: string) {
  console.log(`${new Date().toLocaleTimeString()} WebSocket ${what}`);
}

/**
 * The subscription socket: opened with the first subscription, kept alive with pings, and
 * reconnected for as long as the session has a socket token. `onOpened` runs on every opening
 * so that the caller can fetch what was missed while the socket was down.
 */
export function createSocketClient(url: string, onOpened: () => void): Client {
  attachRecoveryListeners();
  return createClient({
    url,
    lazy: true,
    connectionParams: () => socketConnectionParams(),
    keepAlive: SOCKET_KEEP_ALIVE_MS,
    retryAttempts: Infinity,
    shouldRetry: () => shouldRetrySocket(),
    retryWait: (retries) => waitBeforeRetry(retries),
    on: {
      connecting: () => logSocket("Connecting"),
      opened: () => {
        logSocket("Opened");
        onOpened();
      },
      closed: () => logSocket("Closed"),
      error: () => logSocket("Error"),
    },
  });
}
