import { useState, type ReactNode } from "react";
import { useTranslation } from "react-i18next";
import {
  Button,
  dispatchToast,
  Icon,
  Input,
  qvLogout,
  qvMuLogo,
  qvUsers,
  Switch,
  useDialog,
} from "~/tindral";

import { logFailure, useTeam } from "../../../../../hooks/teams/use-team";
import type { Team } from "../../../../../js/types";
import { readServiceDomain } from "../../../../../utils/helpers/team-address";
import { ImageUpdate } from "../../../../basics/ImageUpdate/ImageUpdate";
import { usePictureChooser } from "../../../../basics/ImageUpdate/use-picture-chooser";
import { ProfilePage } from "../ProfilePage";
import { cleanTeamAddress, hasTeamChanges, teamCopyOf, type TeamCopy } from "../team/team-form";
import "../team/TeamPages.css";

function SettingsRow({
  title,
  hint,
  htmlFor,
  children,
}: {
  title: string;
  hint: string;
  htmlFor?: string;
  children: ReactNode;
}) {
  return (
    <div className="settings-row">
      <div className="settings-row__text">
        {htmlFor ? (
          <label className="settings-row__title" htmlFor={htmlFor}>
            {title}
          </label>
        ) : (
          <span className="settings-row__title">{title}</span>
        )}
        <span className="settings-row__hint">{hint}</span>
      </div>
      <div className="settings-row__control">{children}</div>
    </div>
  );
}

/** The domain the team's address lives under: the deployment's, else this page's own host. */
function addressSuffix(): string {
  return `.${readServiceDomain() || window.location.hostname}`;
}

/**
 * "General": the team's logo, name and address, sent together by "Update"; the assistant
 * mention switch, sent at once; and the way out of the team. The working copy is taken from the
 * team once and lives while the page is shown.
 */
export default function TeamSettingsPage() {
  const { t } = useTranslation();
  const { team } = useTeam();
  if (!team) return <ProfilePage title={t("profile.general")} />;
  return <GeneralForm initial={team} />;
}

function GeneralForm({ initial }: { initial: Team }) {
  const { t } = useTranslation();
  const { openDialog } = useDialog();
  const {
    team: current,
    teams,
    loading,
    handleSubmit,
    handleUpdateSettings,
    handleLeave,
  } = useTeam();
  // The team as the cache has it now (after an update), for the "Update" rule.
  const team = current ?? initial;
  const [copy, setCopy] = useState<TeamCopy>(() => teamCopyOf(initial));
  const [pendingLogo, setPendingLogo] = useState<string | null>(null);
  const [saving, setSaving] = useState(false);
  const { open: openChooser, chooser } = usePictureChooser(setPendingLogo, "team-logo-file");

  const change = (changes: Partial<TeamCopy>) => setCopy({ ...copy, ...changes });
  const teamName = team.name || t("team.toast_title");

  const update = async () => {
    setSaving(true);
    try {
      await handleSubmit({ name: copy.name, url: copy.url, logo: copy.logo || null });
      dispatchToast({ variant: "success", title: t("toasts.changes_saved") });
    } catch (error) {
      logFailure("UpdateTeam")(error);
    } finally {
      setSaving(false);
    }
  };

  const leave = () => {
    // With one team there is nothing to confirm: the refusal shows at once.
    if (!loading && teams.length <= 1) {
      void handleLeave(team.id).catch(logFailure("LeaveTeam"));
      return;
    }
    openDialog({
      image: <Icon icon={qvUsers} size="2xlarge" color="red" />,
      title: teamName,
      body: t("team.leave_question"),
      secondary: { text: t("team.cancel") },
      primary: {
        text: t("team.leave"),
        onClick: () => void handleLeave(team.id).catch(logFailure("LeaveTeam")),
      },
    });
  };

  return (
    <ProfilePage title={t("profile.general")}>
      <div className="settings-rows">
        <SettingsRow title={t("team_settings.logo")} hint={t("team_settings.logo_hint")}>
          <div className="team-logo-field">
            <button
              type="button"
              className="team-logo-field__picture"
              aria-label={t("team_settings.change_logo")}
              onClick={openChooser}
            >
              {copy.logo ? <img src={copy.logo} alt="" /> : <Icon icon={qvMuLogo} size="3xlarge" />}
            </button>
            <Button variant="secondary" size="small" onClick={openChooser}>
              {t("team_settings.change_logo")}
            </Button>
            {chooser}
          </div>
        </SettingsRow>
        <SettingsRow
          title={t("team_settings.name")}
          hint={t("team_settings.name_hint")}
          htmlFor="team-settings-name"
        >
          <Input
            id="team-settings-name"
            value={copy.name}
            placeholder={t("team.name_placeholder")}
            onChange={(event) => change({ name: event.target.value })}
          />
        </SettingsRow>
        <SettingsRow
          title={t("team_settings.brain_mention")}
          hint={t("team_settings.brain_mention_hint")}
          htmlFor="team-settings-brain"
        >
          <Switch
            id="team-settings-brain"
            checked={copy.brainMention}
            onCheckedChange={(brainMention) => {
              change({ brainMention });
              void handleUpdateSettings({ brainMention }).catch(logFailure("UpdateTeam"));
            }}
          />
        </SettingsRow>
        <SettingsRow
          title={t("team_settings.custom_url")}
          hint={t("team_settings.custom_url_hint")}
          htmlFor="team-settings-url"
        >
          <div className="team-address">
            <Input
              id="team-settings-url"
              value={copy.url}
              placeholder={t("team_settings.custom_url_placeholder")}
              onChange={(event) => change({ url: cleanTeamAddress(event.target.value) })}
            />
            <span className="team-address__suffix">{addressSuffix()}</span>
          </div>
        </SettingsRow>
        <SettingsRow
          title={t("team.leave")}
          hint={t("team_settings.leave_hint", { name: t("team.toast_title") })}
        >
          <Button
            variant="cancel"
            size="small"
            startAdornment={<Icon icon={qvLogout} size="small" />}
            onClick={leave}
          >
            {t("team.leave")}
          </Button>
        </SettingsRow>
      </div>
      <div className="profile-page__footer">
        <Button
          variant="primary"
          disabled={!hasTeamChanges(copy, team)}
          isLoading={saving}
          onClick={() => void update()}
        >
          {t("team_settings.update")}
        </Button>
      </div>
      <ImageUpdate
        image={pendingLogo}
        aspect={1.5}
        onAccept={(png) => change({ logo: png })}
        onClear={() => setPendingLogo(null)}
      />
    </ProfilePage>
  );
}
