import { useTranslation } from "react-i18next";

import { ProfilePage } from "../ProfilePage";

/** The notification settings; they arrive with the notifications feature. */
export default function NotificationsPage() {
  const { t } = useTranslation();
  return <ProfilePage title={t("profile.notifications")} />;
}
