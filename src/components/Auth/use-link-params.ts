import { useEffect, useState } from "react";
import { useLocation, useNavigate } from "react-router";

export interface LinkParams {
  email: string | null;
  token: string | null;
}

export interface LinkParamsOptions {
  /**
   * Keeps the link's values in the tab's session storage, for this path only, so that a reload
   * of the page still has them. For pages whose token only completes a step the person started
   * from a mail (an invitation); never for a session token.
   */
  keepForTab?: boolean;
}

const TAB_KEY_PREFIX = "quorvia.link:";

function tabKey(pathname: string): string {
  return `${TAB_KEY_PREFIX}${pathname}`;
}

function readFromTab(pathname: string): LinkParams | null {
  try {
    const stored = window.sessionStorage.getItem(tabKey(pathname));
    if (!stored) return null;
    const { email, token } = JSON.parse(stored) as Partial<LinkParams>;
    return {
      email: typeof email === "string" ? email : null,
      token: typeof token === "string" ? token : null,
    };
  } catch {
    return null;
  }
}

function keepInTab(pathname: string, params: LinkParams) {
  try {
    window.sessionStorage.setItem(tabKey(pathname), JSON.stringify(params));
  } catch (error) {
    // Without storage the link works until the page is reloaded.
    console.warn("[useLinkParams] Cannot keep the link for this tab:", error);
  }
}

/** Forgets what `useLinkParams` kept for the path, once its link has done its work. */
export function forgetLinkParams(pathname: string) {
  try {
    window.sessionStorage.removeItem(tabKey(pathname));
  } catch {
    // Nothing was kept.
  }
}

/**
 * Reads `email` and `token` of a mailed or handed-over link once, then replaces the address
 * without them, so the one-time token stays out of the history, bookmarks and referrers.
 */
export function useLinkParams({ keepForTab = false }: LinkParamsOptions = {}): LinkParams {
  const location = useLocation();
  const navigate = useNavigate();
  const [params] = useState<LinkParams>(() => {
    const search = new URLSearchParams(location.search);
    const fromAddress = { email: search.get("email"), token: search.get("token") };
    if (!keepForTab) return fromAddress;
    if (fromAddress.email !== null || fromAddress.token !== null) {
      keepInTab(location.pathname, fromAddress);
      return fromAddress;
    }
    return readFromTab(location.pathname) ?? fromAddress;
  });

  useEffect(() => {
    const search = new URLSearchParams(location.search);
    if (!search.has("token") && !search.has("email")) return;
    search.delete("token");
    search.delete("email");
    const rest = search.toString();
    navigate(
      { pathname: location.pathname, search: rest ? `?${rest}` : "", hash: location.hash },
      { replace: true },
    );
  }, [location, navigate]);

  return params;
}
