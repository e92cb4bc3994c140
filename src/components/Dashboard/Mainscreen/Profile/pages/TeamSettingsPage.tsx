import { useTranslation } from "react-i18next";

import { ProfilePage } from "../ProfilePage";
import { TeamSettingsSection } from "../TeamSettingsSection";

/** The current team's general settings. */
export default function TeamSettingsPage() {
  const { t } = useTranslation();
  return (
    <ProfilePage title={t("team.settings")}>
      <TeamSettingsSection />
    </ProfilePage>
  );
}
