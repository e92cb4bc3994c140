import { useTranslation } from "react-i18next";
import {
  Badge,
  Button,
  ButtonIcon,
  dispatchToast,
  DropdownMenu,
  Icon,
  qvLogo,
  qvMoreHorizontal,
  qvUserMinus,
  qvUserPlus,
} from "~/tindral";

import { useTeam } from "../../../../../hooks/teams/use-team";
import { useTeamCurrent } from "../../../../../hooks/teams/use-team-current";
import { useCurrentUser } from "../../../../../hooks/users/use-current-user";
import type { User } from "../../../../../js/types";
import { useDashboardStore } from "../../../../stores";
import { memberInitial, PersonAvatar } from "../../../Frame/PersonAvatar";
import { ProfilePage } from "../ProfilePage";
import "../team/TeamPages.css";

/** The name a member is listed by: first and last name, or the address without a first name. */
export function memberLabel(person: Pick<User, "firstname" | "lastname" | "email">): string {
  if (!(person.firstname ?? "").trim()) return person.email ?? "";
  return [person.firstname, person.lastname].filter(Boolean).join(" ");
}

function MemberRow({
  person,
  joined,
  onRemove,
}: {
  person: User;
  joined: boolean;
  onRemove: () => void;
}) {
  const { t } = useTranslation();
  const label = memberLabel(person);
  return (
    <li className="member-row">
      <PersonAvatar person={person} letter={memberInitial(person)} size="medium" />
      <span className="member-row__text">
        <span className="member-row__name">{label}</span>
        {(person.firstname ?? "").trim() !== "" && person.email && (
          <span className="member-row__email">{person.email}</span>
        )}
      </span>
      {!joined && (
        <Badge variant="yellow" size="small" className="member-row__badge">
          {t("members.invited")}
        </Badge>
      )}
      <DropdownMenu>
        <DropdownMenu.Trigger asChild>
          <ButtonIcon
            variant="ghost"
            size="small"
            shadow={false}
            icon={qvMoreHorizontal}
            aria-label={t("members.actions", { name: label })}
          />
        </DropdownMenu.Trigger>
        <DropdownMenu.Content position="bottom" align="end" sideOffset={4}>
          <DropdownMenu.Item onSelect={onRemove}>
            <Icon icon={qvUserMinus} size="small" />
            {t("members.remove")}
          </DropdownMenu.Item>
        </DropdownMenu.Content>
      </DropdownMenu>
    </li>
  );
}

/** "Members": everyone in the current team, invited or joined, with removal and inviting. */
export default function MembersPage() {
  const { t } = useTranslation();
  const { user } = useCurrentUser();
  const { team } = useTeamCurrent();
  const { removeUserTeam } = useTeam();
  const setModal = useDashboardStore((state) => state.setModal);
  const people = team?.invited ?? [];
  const joined = new Set((team?.users ?? []).map((member) => member.id));

  const remove = (person: User) => {
    if (person.id === user?.id) {
      dispatchToast({
        variant: "info",
        icon: qvLogo,
        title: "",
        description: t("members.cannot_remove_self"),
      });
      return;
    }
    removeUserTeam(person.id).then(
      () =>
        dispatchToast({
          variant: "success",
          title: t("members.removed_title"),
          description: t("members.removed_text"),
        }),
      (error: unknown) => console.error("Error removing user from team:", error),
    );
  };

  return (
    <ProfilePage title={t("profile.members")}>
      {team && <p className="members-count">{t("team.member_count", { count: people.length })}</p>}
      <ul className="member-list" aria-label={t("profile.members")}>
        {people.map((person) => (
          <MemberRow
            key={person.id}
            person={person}
            joined={joined.has(person.id)}
            onRemove={() => remove(person)}
          />
        ))}
      </ul>
      <div className="profile-page__footer">
        <Button
          variant="primary"
          startAdornment={<Icon icon={qvUserPlus} size="small" />}
          onClick={() => setModal("inviteTeam")}
        >
          {t("members.invite_user")}
        </Button>
      </div>
    </ProfilePage>
  );
}
