import { useTranslation } from "react-i18next";

import { ProfilePage } from "../ProfilePage";

/** The team's members; the list arrives with the members feature. */
export default function MembersPage() {
  const { t } = useTranslation();
  return <ProfilePage title={t("profile.members")} />;
}
