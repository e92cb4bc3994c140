/**
 * Where "Register New Account" of an invitation leads: the project's sign-up, with the inviter
 * when the link names one, and the referral number as "promotion" when the page has one.
 */
export function registerAddress(
  project: string | undefined,
  invited: string | undefined,
  search: string,
): string {
  const params = new URLSearchParams(search);
  const promotion = params.get("promotion") || params.get("ref");
  const query = promotion ? `?${new URLSearchParams({ promotion }).toString()}` : "";
  if (!project) return `/signup/user${query}`;
  const inviter = invited && invited !== "undefined" ? `/${encodeURIComponent(invited)}` : "";
  return `/signup/user/p/${encodeURIComponent(project)}${inviter}${query}`;
}
