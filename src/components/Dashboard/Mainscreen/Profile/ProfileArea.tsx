import { useTranslation } from "react-i18next";

import { useParams } from "../../../../routes/use-route-params";
import { TeamSettingsSection } from "./TeamSettingsSection";
import "./ProfileArea.css";

/** Profile; the preferences tabs arrive with their feature, the team's own settings are here. */
export default function ProfileArea() {
  const { t } = useTranslation();
  const { id } = useParams();
  const showsTeam = id === "team-settings";
  return (
    <section
      className="dashboard-area"
      aria-label={showsTeam ? t("team.settings") : t("dashboard.profile")}
    >
      <h2>{showsTeam ? t("team.settings") : t("dashboard.profile")}</h2>
      {showsTeam && <TeamSettingsSection />}
    </section>
  );
}
