import { useTranslation } from "react-i18next";

/** Documents; its content arrives with its feature. */
export default function DocsArea() {
  const { t } = useTranslation();
  return (
    <section className="dashboard-area" aria-label={t("areas.docs")}>
      <h2>{t("areas.docs")}</h2>
    </section>
  );
}
