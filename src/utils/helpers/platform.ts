export type Platform = "ios" | "android" | "desktop";

export function detectPlatform(userAgent: string = navigator.userAgent): Platform {
  if (/iphone|ipad|ipod/i.test(userAgent)) return "ios";
  if (/android/i.test(userAgent)) return "android";
  return "desktop";
}

export function isMobile(userAgent: string = navigator.userAgent): boolean {
  return detectPlatform(userAgent) !== "desktop";
}

const PRIVATE_ORIGIN_MARKS = ["localhost", "127.", "192.168.", "10.0."];

/**
 * Whether the page runs on a development origin: loopback, a private network, or one of the
 * extra origins of the deployment setting `VITE_DEV_ORIGINS` (comma-separated host names).
 */
export function isLocalhost(
  location: Pick<Location, "origin" | "hostname"> = window.location,
  devOrigins: readonly string[] = readDevOrigins(),
): boolean {
  if (PRIVATE_ORIGIN_MARKS.some((mark) => location.origin.includes(mark))) return true;
  return devOrigins.some(
    (host) => location.hostname === host || location.hostname.endsWith(`.${host}`),
  );
}

function readDevOrigins(): string[] {
  const setting = import.meta.env.VITE_DEV_ORIGINS ?? "";
  return setting
    .split(",")
    .map((host) => host.trim())
    .filter(Boolean);
}
