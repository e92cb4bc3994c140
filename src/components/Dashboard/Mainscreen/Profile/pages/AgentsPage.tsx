import { useTranslation } from "react-i18next";

import { ProfilePage } from "../ProfilePage";

/** The team's assistant agents; they arrive with the assistant feature. */
export default function AgentsPage() {
  const { t } = useTranslation();
  return <ProfilePage title={t("profile.agents")} />;
}
