import type { Platform } from "../platform";

export type OAuthProvider = "google" | "apple";

/** What the service carries through the provider's flow and hands back to the redirect page. */
export interface OAuthStateInput {
  project?: string;
  invited?: string;
  /** The user id of an account made by an invitation. */
  updated?: string;
  promotion?: number;
  redirectUri: string;
  platform: Platform;
  queryParams: Record<string, string>;
}

/** The `state` parameter: Base64 of the JSON object (UTF-8, so any query text survives). */
export function buildOAuthState(input: OAuthStateInput): string {
  const state = {
    project: input.project,
    // A route without the inviter names it as the text "undefined"; that is no inviter.
    invited: input.invited === "undefined" ? undefined : input.invited,
    updated: input.updated,
    promotion: input.promotion,
    authType: "signin",
    redirectUri: input.redirectUri,
    platform: input.platform,
    queryParams: input.queryParams,
  };
  const bytes = new TextEncoder().encode(JSON.stringify(state));
  let binary = "";
  for (const byte of bytes) binary += String.fromCharCode(byte);
  return btoa(binary);
}

/** The service address that starts the provider's sign-in. `httpServer` ends with "/". */
export function oauthStartAddress(httpServer: string, provider: OAuthProvider, state: string) {
  return `${httpServer}api/oauth/${provider}/start?state=${encodeURIComponent(state)}`;
}

/** The query parameters as a plain object, without the one-time `token`. */
export function queryParamsObject(search: string): Record<string, string> {
  const params = new URLSearchParams(search);
  params.delete("token");
  return Object.fromEntries(params);
}
