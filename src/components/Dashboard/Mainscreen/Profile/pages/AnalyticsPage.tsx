import { useTranslation } from "react-i18next";

import { ProfilePage } from "../ProfilePage";

/** The personal analytics; they arrive with the analytics feature. */
export default function AnalyticsPage() {
  const { t } = useTranslation();
  return <ProfilePage title={t("profile.analytics")} />;
}
