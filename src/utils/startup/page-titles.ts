const PREFIX_TITLES: readonly [string, string][] = [
  ["/signup/forgot", "Forgot Password"],
  ["/signup/recover", "Recover Password"],
  ["/signup/finish", "Signup Finish"],
  ["/signup/verify", "Verify Email"],
  ["/signup/invite", "Signup Invite"],
  ["/signup/user", "Signup User"],
  ["/meetingroom", "Meetingroom"],
  ["/share/media", "Share Media"],
  ["/share/doc", "Share Doc"],
  ["/doceditor", "Doc Editor"],
];

/** The page title reported with each virtual page view. */
export function pageTitleFor(pathname: string): string {
  if (pathname === "/signin") return "Sign In";
  const match = PREFIX_TITLES.find(([prefix]) => pathname.startsWith(prefix));
  if (match) return match[1];
  if (pathname === "/redirect" || pathname.startsWith("/mobile")) return "Redirect";
  return "Platform";
}
