import { isLocalhost } from "./platform";

/** A team's `url` is used as a host label only when it is one; anything else lands on "app". */
const TEAM_LABEL = /^[a-z0-9-]+$/;

/** The sub-domain a team lives at: its `url` when that is a plain host label, else "app". */
export function teamSubdomain(url: string | null | undefined): string {
  const label = (url ?? "").toLowerCase();
  return TEAM_LABEL.test(label) ? label : "app";
}

/** The service domain the team sub-domains live under, a deployment setting. */
export function readServiceDomain(): string {
  return (import.meta.env.VITE_SERVICE_DOMAIN ?? "").trim();
}

interface TeamOriginOptions {
  /** Scheme of the address, with the colon; the page's own by default. */
  protocol?: string;
  location?: Pick<Location, "origin" | "hostname" | "protocol">;
  serviceDomain?: string;
  devOrigins?: readonly string[];
}

/**
 * The origin of a team's own address. Development origins stay where they are, and so does a
 * deployment without a service domain (everything is served from one origin then).
 */
export function teamOrigin(
  teamUrl: string | null | undefined,
  {
    location = window.location,
    protocol = location.protocol,
    serviceDomain = readServiceDomain(),
    devOrigins,
  }: TeamOriginOptions = {},
): string {
  if (isLocalhost(location, devOrigins) || serviceDomain === "") return location.origin;
  return `${protocol}//${teamSubdomain(teamUrl)}.${serviceDomain}`;
}

/** Whether the page already runs at the team's own address. */
export function isOnTeamAddress(
  teamUrl: string | null | undefined,
  options: TeamOriginOptions = {},
): boolean {
  const location = options.location ?? window.location;
  return teamOrigin(teamUrl, { ...options, location }) === location.origin;
}

/**
 * The query string a page carries on to the next address: the one it was opened with, without
 * the one-time `token`, which must not travel any further than the page that used it.
 */
export function carriedQuery(search: string): string {
  const params = new URLSearchParams(search);
  params.delete("token");
  const query = params.toString();
  return query === "" ? "" : `?${query}`;
}

/** An address with `token` (and any other named parameters) removed, for logs and analytics. */
export function withoutParams(address: string, names: readonly string[] = ["token"]): string {
  const url = new URL(address, "http://placeholder.invalid");
  for (const name of names) url.searchParams.delete(name);
  if (/^[a-z][a-z0-9+.-]*:/i.test(address)) return url.toString();
  return `${url.pathname}${url.search}${url.hash}`;
}
