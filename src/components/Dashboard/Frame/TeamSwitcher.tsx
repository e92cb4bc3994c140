import { useTranslation } from "react-i18next";
import {
  Avatar,
  DropdownMenu,
  Icon,
  qvCheck,
  qvChevronUpDown,
  qvMuLogo,
  qvPlus,
  qvSettings,
} from "~/tindral";

import type { Team } from "../../../js/types";
import { logFailure, useTeam } from "../../../hooks/teams/use-team";

export function TeamLogo({ team, size }: { team: Team | null; size: "small" | "medium" }) {
  return (
    <Avatar size={size} variant="primary" className="team-logo">
      {team?.logo && <Avatar.Image src={team.logo} alt="" />}
      <Avatar.Fallback className="team-logo__fallback">
        <Icon icon={qvMuLogo} size={size === "small" ? "large" : "xlarge"} />
      </Avatar.Fallback>
    </Avatar>
  );
}

/**
 * The user's teams with team creation: at the top of the sidebar (with member counts and the way
 * to the team settings) and in the profile area's navigation ("profile", without either).
 */
export function TeamSwitcher({ place = "sidebar" }: { place?: "sidebar" | "profile" }) {
  const { t } = useTranslation();
  const { team, teams, changeTeam, handleCreate, navigateToTeam } = useTeam();
  const teamName = team?.name || t("team.default_name");
  const inSidebar = place === "sidebar";

  return (
    <DropdownMenu>
      <DropdownMenu.Trigger
        className="team-switcher__trigger"
        data-place={place}
        aria-label={t("team.switcher")}
      >
        <TeamLogo team={team} size="medium" />
        <span className="team-switcher__name">{teamName}</span>
        <Icon icon={qvChevronUpDown} size="small" className="team-switcher__chevron" />
      </DropdownMenu.Trigger>
      <DropdownMenu.Content
        position="bottom"
        sideOffset={6}
        className="team-switcher__menu"
        aria-label={t("team.switcher")}
      >
        <div className="team-switcher__list">
          {teams.map((entry) => {
            const current = entry.id === team?.id;
            return (
              <DropdownMenu.Item
                key={entry.id}
                className="team-switcher__team"
                data-current={current || undefined}
                onSelect={() => {
                  if (!current) void changeTeam(entry).catch(logFailure("UpdateTeam"));
                }}
              >
                <TeamLogo team={entry} size="small" />
                <span className="team-switcher__team-text">
                  <span className="team-switcher__team-name">
                    {entry.name || t("team.default_name")}
                  </span>
                  {inSidebar && (
                    <span className="team-switcher__team-count">
                      {t("team.member_count", { count: entry.users?.length ?? 0 })}
                    </span>
                  )}
                </span>
                {current && <Icon icon={qvCheck} size="small" color="blue" />}
              </DropdownMenu.Item>
            );
          })}
        </div>
        <DropdownMenu.Separator />
        <DropdownMenu.Item onSelect={handleCreate}>
          <Icon icon={qvPlus} size="small" />
          {t("team.create_new")}
        </DropdownMenu.Item>
        {inSidebar && (
          <DropdownMenu.Item onSelect={navigateToTeam}>
            <Icon icon={qvSettings} size="small" />
            {t("team.settings")}
          </DropdownMenu.Item>
        )}
      </DropdownMenu.Content>
    </DropdownMenu>
  );
}
