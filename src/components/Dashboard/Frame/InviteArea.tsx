import { useQuery } from "@apollo/client/react";
import { useTranslation } from "react-i18next";
import { Avatar, Button, Icon, qvUserPlus, Tooltip } from "~/tindral";

import { useDashboardStore } from "../../stores";
import { GET_PROJECTS } from "../../../js/queries/projects";
import type { User } from "../../../js/types";
import { useTeamCurrent } from "../../../hooks/teams/use-team-current";
import { useParams } from "../../../routes/use-route-params";
import { isSignedIn } from "../../../utils/helpers/cookies";
import { PersonAvatar } from "./PersonAvatar";

const SHOWN_AVATARS = 4;

const fullName = (person: Pick<User, "firstname" | "lastname">) =>
  [person.firstname, person.lastname].filter(Boolean).join(" ");

/** The faces of the open space (or of the team) and the button that invites more people. */
export function InviteArea() {
  const { t } = useTranslation();
  const { project: projectId } = useParams();
  const setModal = useDashboardStore((state) => state.setModal);
  // Some dashboard addresses open without a session: nobody to show or invite then.
  const signedOut = !isSignedIn();
  const { data } = useQuery(GET_PROJECTS, { skip: signedOut });
  const { users: teamMembers } = useTeamCurrent({ skip: signedOut });
  const projects = data?.getProjects ?? [];
  const project = projectId ? projects.find((entry) => entry.id === projectId) : undefined;

  if (signedOut || project?.isPersonal) return null;

  const members = (projectId ? (project?.users ?? []) : teamMembers).filter(
    (member) => member.profileImg,
  );
  const shown = members.slice(0, SHOWN_AVATARS);
  const others = projectId ? members.slice(SHOWN_AVATARS) : [];
  const hasProjects = projects.length > 0;

  return (
    <div className="invite-area">
      {shown.length > 0 && (
        <div className="invite-area__faces">
          {shown.map((member) => (
            <Tooltip key={member.id}>
              <Tooltip.Trigger asChild>
                <span className="invite-area__face" tabIndex={0}>
                  <PersonAvatar person={member} size="xsmall" variant="secondary" />
                </span>
              </Tooltip.Trigger>
              <Tooltip.Content side="bottom">{fullName(member)}</Tooltip.Content>
            </Tooltip>
          ))}
          {others.length > 0 && (
            <Tooltip>
              <Tooltip.Trigger asChild>
                <span className="invite-area__face" tabIndex={0}>
                  <Avatar size="xsmall" variant="secondary">
                    <Avatar.Fallback className="invite-area__more">
                      {t("invite.more_members", { count: others.length })}
                    </Avatar.Fallback>
                  </Avatar>
                </span>
              </Tooltip.Trigger>
              <Tooltip.Content side="bottom">{others.map(fullName).join(", ")}</Tooltip.Content>
            </Tooltip>
          )}
        </div>
      )}
      <Button
        variant="secondary"
        size="small"
        className="invite-area__button"
        data-transparent={!hasProjects || undefined}
        disabled={!hasProjects}
        startAdornment={<Icon icon={qvUserPlus} size="small" />}
        onClick={() => (projectId ? setModal("inviteUser", projectId) : setModal("inviteTeam"))}
      >
        <span className="invite-area__label">
          {projectId ? t("invite.to_space") : t("invite.to_team")}
        </span>
      </Button>
    </div>
  );
}
