import type { Platform } from "../platform";

/** The app's address: with the session when both parts are known, else the bare scheme. */
export function appAddress(token: string | null, email: string | null): string {
  if (!token || !email) return "quorvia://";
  return `quorvia://login?token=${encodeURIComponent(token)}&email=${encodeURIComponent(email)}`;
}

// The apps' store pages are deployment values.
export const STORE_PAGES: Record<Exclude<Platform, "desktop">, string> = {
  ios: "https://apps.apple.com/app/quorvia/id0000000000",
  android: "https://play.google.com/store/apps/details?id=com.quorvia.app",
};
