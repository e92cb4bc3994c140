import { useTranslation } from "react-i18next";

/** Files; its content arrives with its feature. */
export default function FilesArea() {
  const { t } = useTranslation();
  return (
    <section className="dashboard-area" aria-label={t("areas.files")}>
      <h2>{t("areas.files")}</h2>
    </section>
  );
}
