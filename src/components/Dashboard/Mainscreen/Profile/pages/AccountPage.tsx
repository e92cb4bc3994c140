import { useTranslation } from "react-i18next";

import { ProfilePage } from "../ProfilePage";

/** The account preferences; their fields arrive with the account feature. */
export default function AccountPage() {
  const { t } = useTranslation();
  return <ProfilePage title={t("profile.my_account")} />;
}
