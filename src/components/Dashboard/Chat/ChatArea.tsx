import { useTranslation } from "react-i18next";

/** Chat; its content arrives with its feature. */
export default function ChatArea() {
  const { t } = useTranslation();
  return (
    <section className="dashboard-area" aria-label={t("areas.chat")}>
      <h2>{t("areas.chat")}</h2>
    </section>
  );
}
