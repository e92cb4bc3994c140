// Where the page goes when the team changes: pure decisions over the page's location, so the
// hooks only carry them out.
import { isLocalhost } from "./platform";
import { isOnTeamAddress, teamOrigin } from "./team-address";

export type PageLocation = Pick<
  Location,
  "origin" | "hostname" | "protocol" | "pathname" | "search"
>;

export interface AddressOptions {
  location?: PageLocation;
  serviceDomain?: string;
  devOrigins?: readonly string[];
}

/**
 * The page a team switch loads: "/overview" (plus the current category) with the current query,
 * on the chosen team's own address, or on this origin when the page runs on a development one.
 */
export function teamSwitchAddress(
  teamUrl: string | null | undefined,
  category: string | undefined,
  { location = window.location, ...options }: AddressOptions = {},
): string {
  const path = category ? `/overview/${category}` : "/overview";
  return `${teamOrigin(teamUrl, { ...options, location })}${path}${location.search}`;
}

/** The page a changed team address loads: "/overview" with the current query on the new address. */
export function teamSettingsAddress(
  teamUrl: string | null | undefined,
  { location = window.location, ...options }: AddressOptions = {},
): string {
  return `${teamOrigin(teamUrl, { ...options, location })}/overview${location.search}`;
}

/**
 * Where a page first showing the user has to move to, or null to stay: the current team's own
 * address over HTTPS, unless the page runs on a development origin, shows a meeting room (guests
 * and hosts share that address), or already is at the team's address.
 */
export function teamAddressMove(
  teamUrl: string | null | undefined,
  { location = window.location, ...options }: AddressOptions = {},
): string | null {
  if (isLocalhost(location, options.devOrigins)) return null;
  if (location.pathname.includes("meetingroom")) return null;
  if (isOnTeamAddress(teamUrl, { ...options, location })) return null;
  return `${teamOrigin(teamUrl, { ...options, location, protocol: "https:" })}/`;
}
