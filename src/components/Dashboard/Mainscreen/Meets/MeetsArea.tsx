import { useTranslation } from "react-i18next";

/** Meetings; its content arrives with its feature. */
export default function MeetsArea() {
  const { t } = useTranslation();
  return (
    <section className="dashboard-area" aria-label={t("areas.meets")}>
      <h2>{t("areas.meets")}</h2>
    </section>
  );
}
