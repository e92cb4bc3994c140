import { carriedQuery, teamOrigin } from "../team-address";

/** Where a page goes once a session exists: a new page load, or a move inside the client. */
export type Destination = { kind: "load"; address: string } | { kind: "navigate"; to: string };

export interface SignedInFacts {
  mobile: boolean;
  /** The session token; only the mobile hand-over page needs it. */
  token: string;
  email: string;
  teamUrl: string | null | undefined;
  /** The query string the page was opened with. */
  search: string;
  /** Page location, for tests; the current page by default. */
  location?: Pick<Location, "origin" | "hostname" | "protocol">;
}

/**
 * After a sign-in or verification: a phone goes to the hand-over page that opens the app, a
 * desktop loads its team's address with the carried query string.
 */
export function afterSignIn({
  mobile,
  token,
  email,
  teamUrl,
  search,
  location,
}: SignedInFacts): Destination {
  if (mobile) {
    const params = new URLSearchParams(carriedQuery(search));
    params.delete("email");
    const handover = new URLSearchParams({ token, email });
    for (const [key, value] of params) handover.append(key, value);
    return { kind: "navigate", to: `/redirect?${handover.toString()}` };
  }
  return { kind: "load", address: teamHome(teamUrl, search, location) };
}

/** The team's address with the path "/" and the carried query string. */
export function teamHome(
  teamUrl: string | null | undefined,
  search: string,
  location?: Pick<Location, "origin" | "hostname" | "protocol">,
): string {
  const origin = location ? teamOrigin(teamUrl, { location }) : teamOrigin(teamUrl);
  return `${origin}/${carriedQuery(search)}`;
}

/**
 * The carried query string of a page opened from a mailed or handed-over link: without the
 * one-time `token`, and without the link's `email`, which served that page only.
 */
export function carriedAfterLink(search: string): string {
  const params = new URLSearchParams(search);
  params.delete("email");
  return carriedQuery(params.toString());
}
