import { useMutation, useQuery } from "@apollo/client/react";
import { useMemo, useState } from "react";
import { useTranslation } from "react-i18next";
import { Button, Dialog, DropdownMenu, Icon, qvChevronDown, qvCopy, useClipboard } from "~/tindral";

import { EDI_PROJECT, GET_PROJECTS } from "../../../js/queries/projects";
import type { Project, User } from "../../../js/types";
import { useCurrentUser } from "../../../hooks/users/use-current-user";
import { EventNames, track } from "../../../utils/analytics";
import { updateSpaceCache } from "../../../utils/cache-utils";
import type { NewContact } from "./new-contacts";
import { ProjectMemberPicker } from "./ProjectMemberPicker";
import "./InviteDialogs.css";

/** The invitation link of a project, naming the member who shares it. */
export function invitationLink(projectId: string, userId: string, origin = window.location.origin) {
  return `${origin}/signup/invite/${projectId}/${userId}`;
}

/** The members a project starts with in the dialog: those who joined, or just the user. */
function initialMembers(project: Project | undefined, me: User | null): User[] {
  if (project) return (project.users ?? []).filter((member) => member.isAuth !== false);
  return me ? [me] : [];
}

function ProjectMark({ project }: { project: Project }) {
  if (project.logo) return <img className="invite-project__logo" src={project.logo} alt="" />;
  return (
    <span className="invite-project__logo" style={{ background: project.color || "var(--blue)" }}>
      {(project.name ?? "").charAt(0).toUpperCase()}
    </span>
  );
}

/** The form of the project invite dialog; mounted afresh each time the dialog opens. */
function InviteProjectForm({ projectId, onClose }: { projectId?: string; onClose: () => void }) {
  const { t } = useTranslation();
  const { user } = useCurrentUser();
  const { data } = useQuery(GET_PROJECTS);
  const [ediProject, { loading: sending }] = useMutation(EDI_PROJECT);
  const { copyToClipboard } = useClipboard();
  const projects = useMemo(() => data?.getProjects ?? [], [data]);

  const [chosenId, setChosenId] = useState(projectId);
  const project = projects.find((entry) => entry.id === chosenId);
  const [initial, setInitial] = useState(() => initialMembers(project, user));
  const [members, setMembers] = useState(initial);
  const [contacts, setContacts] = useState<NewContact[]>([]);

  const pending = (project?.users ?? []).filter((member) => member.isAuth === false);
  const memberIds = new Set(members.map((member) => member.id));
  const initialIds = initial
    .map((member) => member.id)
    .sort()
    .join(",");
  const changed = contacts.length > 0 || [...memberIds].sort().join(",") !== initialIds;

  const chooseProject = (next: Project) => {
    const start = initialMembers(next, user);
    setChosenId(next.id);
    setInitial(start);
    setMembers(start);
  };

  const send = async () => {
    if (!project) return;
    const variables = {
      id: project.id,
      users: members.map((member) => member.id),
      newusers: contacts.map((contact) => ({ email: contact.email })),
    };
    const result = await ediProject({
      variables,
      update: (cache, { data: answer }) => {
        if (answer?.ediProject) updateSpaceCache(cache, answer.ediProject);
      },
    });
    if (!result.data?.ediProject) return;
    track(EventNames.SPACE_UPDATED, variables);
    onClose();
  };

  return (
    <div className="invite-dialog__form">
      <DropdownMenu>
        <DropdownMenu.Trigger className="invite-project__picker">
          {project ? (
            <>
              <ProjectMark project={project} />
              <span className="invite-project__name">{project.name}</span>
            </>
          ) : (
            <span className="invite-project__name">
              {t("invite.choose_project", { name: t("invite.space") })}
            </span>
          )}
          <Icon icon={qvChevronDown} size="small" />
        </DropdownMenu.Trigger>
        <DropdownMenu.Content position="bottom" fullWidth className="invite-project__list">
          {projects
            .filter((entry) => !entry.isPersonal)
            .map((entry) => (
              <DropdownMenu.Item key={entry.id} onSelect={() => chooseProject(entry)}>
                <ProjectMark project={entry} />
                {entry.name}
              </DropdownMenu.Item>
            ))}
        </DropdownMenu.Content>
      </DropdownMenu>

      <ProjectMemberPicker
        members={members}
        onMembersChange={setMembers}
        pending={pending}
        contacts={contacts}
        onContactsChange={setContacts}
      />

      <div className="invite-dialog__buttons invite-dialog__buttons--spread">
        <Button variant="secondary" onClick={onClose}>
          {t("invite.discard")}
        </Button>
        <span className="invite-dialog__buttons">
          <Button
            variant="ghost"
            disabled={!project || !user}
            startAdornment={<Icon icon={qvCopy} size="small" />}
            onClick={() => {
              if (project && user) void copyToClipboard(invitationLink(project.id, user.id));
            }}
          >
            {t("invite.copy_link")}
          </Button>
          <Button
            variant={changed ? "primary" : "secondary"}
            disabled={!project}
            isLoading={sending}
            onClick={() =>
              void send().catch((error: unknown) =>
                console.error("[Invite] EdiProject failed:", error),
              )
            }
          >
            {t("invite.send")}
          </Button>
        </span>
      </div>
    </div>
  );
}

/** "Invite Members": brings existing members and new addresses into a space. */
export function InviteProjectDialog({
  open,
  projectId,
  onClose,
}: {
  open: boolean;
  projectId?: string;
  onClose: () => void;
}) {
  const { t } = useTranslation();
  return (
    <Dialog open={open} onOpenChange={(next) => !next && onClose()}>
      <Dialog.Content className="invite-dialog invite-dialog--wide">
        <Dialog.Title>{t("invite.project_title")}</Dialog.Title>
        <Dialog.Description>{t("invite.project_text")}</Dialog.Description>
        <InviteProjectForm projectId={projectId} onClose={onClose} />
      </Dialog.Content>
    </Dialog>
  );
}
