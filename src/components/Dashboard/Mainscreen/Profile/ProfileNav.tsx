import { useTranslation } from "react-i18next";
import { Link } from "react-router";
import { Icon, Tooltip } from "~/tindral";

import { useParams } from "../../../../routes/use-route-params";
import { TeamSwitcher } from "../../Frame/TeamSwitcher";
import {
  PERSONAL_ENTRIES,
  profileAddress,
  TEAM_ENTRIES,
  type ProfileEntry,
} from "./profile-entries";
import { ProfileIdentity } from "./ProfileIdentity";

function EntryLinks({ entries, shown }: { entries: readonly ProfileEntry[]; shown?: string }) {
  const { t } = useTranslation();
  const { project } = useParams();
  return (
    <ul className="profile-nav__entries">
      {entries.map((entry) => {
        const label = t(entry.labelKey);
        const current = entry.id === shown;
        return (
          <li key={entry.labelKey}>
            <Tooltip>
              <Tooltip.Trigger asChild>
                <Link
                  to={profileAddress(project, entry.id)}
                  className="profile-nav__entry"
                  data-current={current || undefined}
                  aria-current={current ? "page" : undefined}
                >
                  <Icon icon={entry.icon} size="medium" />
                  {label}
                </Link>
              </Tooltip.Trigger>
              <Tooltip.Content side="right">{label}</Tooltip.Content>
            </Tooltip>
          </li>
        );
      })}
    </ul>
  );
}

/**
 * The profile area's navigation: the user, their own pages, then the team's with the switcher.
 * @param shown the `id` of the page on screen (none for the account page)
 */
export function ProfileNav({ shown }: { shown?: string }) {
  const { t } = useTranslation();
  return (
    <nav className="profile-nav" aria-label={t("dashboard.profile")}>
      <ProfileIdentity />
      <EntryLinks entries={PERSONAL_ENTRIES} shown={shown} />
      <p className="profile-nav__heading">{t("profile.team")}</p>
      <div className="profile-nav__team">
        <TeamSwitcher place="profile" />
      </div>
      <EntryLinks entries={TEAM_ENTRIES} shown={shown} />
    </nav>
  );
}
