import { useTranslation } from "react-i18next";

/** Tasks; its content arrives with its feature. */
export default function TaskBoard() {
  const { t } = useTranslation();
  return (
    <section className="dashboard-area" aria-label={t("areas.tasks")}>
      <h2>{t("areas.tasks")}</h2>
    </section>
  );
}
