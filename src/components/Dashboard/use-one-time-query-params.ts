import { useEffect, useRef } from "react";
import { useTranslation } from "react-i18next";
import { useLocation, useNavigate } from "react-router";
import { dispatchToast } from "~/tindral";
import { useDashboardStore } from "../stores";

/**
 * Handles the dashboard's one-time query parameters on its first render: "error" (an error
 * message handed over by another page or the service) and "calendar" (a finished calendar
 * sync, which opens the calendar panel and the calendar accounts dialog). Once read, the
 * address is replaced by the bare path.
 */
export function useOneTimeQueryParams(): void {
  const location = useLocation();
  const navigate = useNavigate();
  const { t } = useTranslation();
  const setSlidebar = useDashboardStore((state) => state.setSlidebar);
  const setModal = useDashboardStore((state) => state.setModal);
  const handled = useRef(false);

  useEffect(() => {
    if (handled.current) return;
    handled.current = true;
    const params = new URLSearchParams(location.search);
    const error = params.get("error");
    const calendar = params.get("calendar");
    if (error === null && calendar === null) return;
    if (error !== null)
      dispatchToast({ variant: "error", title: t("toasts.error_title"), description: error });
    if (calendar !== null) {
      dispatchToast({
        variant: "info",
        title: t("toasts.calendar_title"),
        description: t("toasts.calendar_synced"),
      });
      setSlidebar("calendar");
      setModal("syncCalendar");
    }
    navigate(location.pathname, { replace: true });
  }, [location, navigate, setSlidebar, setModal, t]);
}
