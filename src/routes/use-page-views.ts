import { useEffect } from "react";
import { useLocation } from "react-router";
import { sendVirtualPageview } from "../utils/analytics";
import { pageTitleFor } from "../utils/startup/page-titles";

/** Reports a virtual page view at every change of the path. */
export function usePageViews(): void {
  const { pathname } = useLocation();
  useEffect(() => {
    void sendVirtualPageview({ virtualPath: pathname, pageTitle: pageTitleFor(pathname) });
  }, [pathname]);
}
