import { useEffect, useId } from "react";
import { useTranslation } from "react-i18next";
import { ButtonIcon, qvClose } from "~/tindral";

import { useDashboardStore } from "../../stores";
import "./CalendarPanel.css";

/** The agenda's frame: its header and the way to close it. The agenda itself fills the body. */
export default function CalendarPanel() {
  const { t } = useTranslation();
  const setSlidebar = useDashboardStore((state) => state.setSlidebar);
  const headingId = useId();
  useEffect(() => {
    const closeOnEscape = (event: KeyboardEvent) => {
      // A dialog or menu open above the panel takes its own Escape first.
      if (event.key === "Escape" && !event.defaultPrevented) setSlidebar();
    };
    window.addEventListener("keydown", closeOnEscape);
    return () => window.removeEventListener("keydown", closeOnEscape);
  }, [setSlidebar]);
  return (
    <section className="calendar-panel" aria-labelledby={headingId}>
      <header className="calendar-panel__header">
        <h2 id={headingId} className="calendar-panel__title">
          {t("dashboard.calendar")}
        </h2>
        <ButtonIcon
          variant="ghost"
          size="small"
          shadow={false}
          icon={qvClose}
          aria-label={t("kit.close")}
          onClick={() => setSlidebar()}
        />
      </header>
      <div className="calendar-panel__body" />
    </section>
  );
}
