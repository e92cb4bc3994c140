/** The part of a GraphQL error the transport looks at. */
export interface TransportError {
  message: string;
  path?: readonly (string | number)[];
  extensions?: { readonly code?: unknown } | null;
}

/**
 * The service answers this code for a feature it does not offer yet. That is no failure of
 * the person's action, so it is logged rather than shown.
 */
export const NOT_AVAILABLE_CODE = "NOT_AVAILABLE";

export function isNotAvailable(error: TransportError): boolean {
  return error.extensions?.code === NOT_AVAILABLE_CODE;
}

export interface OperationFlags {
  /** A refresh was already tried for this operation. */
  didRefresh?: boolean;
  /** The short retry was already made. */
  didRetryOnce?: boolean;
  /** The page shows this operation's service errors in its own place: no toast repeats them. */
  pageShowsErrors?: boolean;
}

/** The operation context of an operation whose page shows its errors itself. */
export const PAGE_SHOWS_ERRORS: OperationFlags = { pageShowsErrors: true };

/**
 * What to do with an answer that carries errors: the messages to show as toasts, then at most
 * one action that ends the handling.
 */
export interface ErrorDecision {
  toasts: string[];
  action: "signin" | "refresh" | "retry" | "none";
}

const NO_ACCESS_TOKEN = "No access token";
const EXPIRY_PHRASES = [
  NO_ACCESS_TOKEN,
  "Token expired or invalid",
  "jwt expired",
  "JWT expired",
  "token has expired",
];
const EXPIRY_PHRASES_ANY_CASE = ["token expired", "expired token"];
const TRANSIENT_ROOT_FIELDS = new Set(["lastViewed", "getMessages", "getFolder"]);

export const INVALID_REFRESH_TOKEN = "Invalid refresh token";
export const TRANSIENT_RETRY_DELAY_MS = 500;

export function isExpiryMessage(message: string): boolean {
  const lower = message.toLowerCase();
  return (
    EXPIRY_PHRASES.some((phrase) => message.includes(phrase)) ||
    EXPIRY_PHRASES_ANY_CASE.some((phrase) => lower.includes(phrase))
  );
}

export function isTransientError({ message, path }: TransportError): boolean {
  const rootField = path?.[0];
  if (typeof rootField !== "string") return false;
  if (TRANSIENT_ROOT_FIELDS.has(rootField)) return true;
  return (
    rootField === "getTask" && (message.includes("Wrong Task") || message.includes("non-nullable"))
  );
}

/** Goes through the GraphQL errors of one answer in order; the first deciding error wins. */
export function decideGraphQLErrors(
  errors: readonly TransportError[],
  flags: OperationFlags,
): ErrorDecision {
  const toasts: string[] = [];
  for (const error of errors) {
    if (error.message.includes(NO_ACCESS_TOKEN)) return { toasts, action: "signin" };
    if (isExpiryMessage(error.message)) {
      return { toasts, action: flags.didRefresh ? "none" : "refresh" };
    }
    if (isTransientError(error)) {
      return { toasts, action: flags.didRetryOnce ? "none" : "retry" };
    }
    if (isNotAvailable(error)) {
      console.info(`[GraphQL] ${error.message}`);
      continue;
    }
    if (!flags.pageShowsErrors) toasts.push(error.message);
  }
  return { toasts, action: "none" };
}

/** A network error is only checked for a lost or expired session; it never raises a toast. */
export function decideNetworkError(message: string, flags: OperationFlags): ErrorDecision {
  if (message.includes(NO_ACCESS_TOKEN)) return { toasts: [], action: "signin" };
  if (isExpiryMessage(message) && !flags.didRefresh) return { toasts: [], action: "refresh" };
  return { toasts: [], action: "none" };
}
