/** Who may see a route; anything else is redirected. */
export type RouteGuard = "none" | "signedOutOrMobile" | "signedIn" | "home";

export interface Visitor {
  signedIn: boolean;
  mobile: boolean;
}

/** Where a visitor is sent instead of the view, or `null` to show it. The search goes along. */
export function guardRedirect(guard: RouteGuard, visitor: Visitor, search: string): string | null {
  switch (guard) {
    case "none":
      return null;
    case "signedOutOrMobile":
      return !visitor.signedIn || visitor.mobile ? null : `/${search}`;
    case "signedIn":
      return visitor.signedIn ? null : `/signin${search}`;
    case "home":
      if (visitor.mobile) return `/redirect${search}`;
      return visitor.signedIn ? `/overview${search}` : `/signin${search}`;
  }
}
