import { useTranslation } from "react-i18next";
import { Button, Icon, qvLogout, qvUsers, useDialog } from "~/tindral";

import { logFailure, useTeam } from "../../../../hooks/teams/use-team";

/** The current team with the way out of it; asks before leaving. */
export function TeamSettingsSection() {
  const { t } = useTranslation();
  const { openDialog } = useDialog();
  const { team, handleLeave } = useTeam();
  if (!team) return null;
  const name = team.name || t("team.toast_title");

  const askToLeave = () =>
    openDialog({
      image: <Icon icon={qvUsers} size="2xlarge" color="red" />,
      title: name,
      body: t("team.leave_question"),
      secondary: { text: t("team.cancel") },
      primary: {
        text: t("team.leave"),
        onClick: () => void handleLeave(team.id).catch(logFailure("LeaveTeam")),
      },
    });

  return (
    <div className="team-settings">
      <div className="team-settings__team">
        <span className="team-settings__name">{name}</span>
        <span className="team-settings__hint">
          {t("team.settings_hint")} · {t("team.member_count", { count: team.users?.length ?? 0 })}
        </span>
      </div>
      <Button
        variant="cancel"
        size="small"
        startAdornment={<Icon icon={qvLogout} size="small" />}
        onClick={askToLeave}
      >
        {t("team.leave")}
      </Button>
    </div>
  );
}
