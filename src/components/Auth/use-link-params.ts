import { useEffect, useState } from "react";
import { useLocation, useNavigate } from "react-router";

export interface LinkParams {
  email: string | null;
  token: string | null;
}

/**
 * Reads `email` and `token` of a mailed or handed-over link once, then replaces the address
 * without them, so the one-time token stays out of the history, bookmarks and referrers.
 */
export function useLinkParams(): LinkParams {
  const location = useLocation();
  const navigate = useNavigate();
  const [params] = useState<LinkParams>(() => {
    const search = new URLSearchParams(location.search);
    return { email: search.get("email"), token: search.get("token") };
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
