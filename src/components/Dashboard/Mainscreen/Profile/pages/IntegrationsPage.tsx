import { useTranslation } from "react-i18next";

import { ProfilePage } from "../ProfilePage";

/** The team's integrations; they arrive with the integrations feature. */
export default function IntegrationsPage() {
  const { t } = useTranslation();
  return <ProfilePage title={t("profile.integrations")} />;
}
