import { useTranslation } from "react-i18next";

import { ProfilePage } from "../ProfilePage";

/** The generated reports; they arrive with the reports feature. */
export default function ReportsPage() {
  const { t } = useTranslation();
  return <ProfilePage title={t("profile.reports")} />;
}
