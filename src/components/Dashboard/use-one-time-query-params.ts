import { useEffect, useRef } from "react";
import { useLocation, useNavigate } from "react-router";
import { dispatchToast } from "~/tindral/provider/toast-events";

/**
 * Handles the dashboard's one-time query parameters on its first render: "error" (an error
 * message handed over by another page or the service) and "calendar" (a finished calendar
 * sync). Once read, the address is replaced by the bare path.
 */
export function useOneTimeQueryParams(onCalendarSynced: () => void): void {
  const location = useLocation();
  const navigate = useNavigate();
  const handled = useRef(false);

  useEffect(() => {
    if (handled.current) return;
    handled.current = true;
    const params = new URLSearchParams(location.search);
    const error = params.get("error");
    const calendar = params.get("calendar");
    if (error === null && calendar === null) return;
    if (error !== null) dispatchToast({ variant: "error", title: "Error: ", description: error });
    if (calendar !== null) {
      dispatchToast({ variant: "info", title: "Calendar", description: " synced with success" });
      onCalendarSynced();
    }
    navigate(location.pathname, { replace: true });
  }, [location, navigate, onCalendarSynced]);
}
