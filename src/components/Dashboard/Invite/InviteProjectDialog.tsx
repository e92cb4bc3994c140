import { useApolloClient, useMutation, useQuery } from "@apollo/client/react";
import { useMemo, useState } from "react";
import { useTranslation } from "react-i18next";
import {
  Button,
  Dialog,
  DropdownMenu,
  Icon,
  qvChevronDown,
  qvClose,
  qvCopy,
  qvPlus,
  useClipboard,
} from "~/tindral";

import { FullInput } from "../../Auth/FullInput";
import { PersonAvatar } from "../Frame/PersonAvatar";
import { CHECK_EMAIL_MUTATION } from "../../../js/queries/accounts";
import { EDI_PROJECT, GET_PROJECTS } from "../../../js/queries/projects";
import type { Project, User } from "../../../js/types";
import { useCurrentUser } from "../../../hooks/users/use-current-user";
import { useUsers } from "../../../hooks/users/use-users";
import { EventNames, track } from "../../../utils/analytics";
import { updateSpaceCache } from "../../../utils/cache-utils";
import { addNewContact, type NewContact } from "./new-contacts";
import "./InviteDialogs.css";

/** The invitation link of a project, naming the member who shares it. */
export function invitationLink(projectId: string, userId: string, origin = window.location.origin) {
  return `${origin}/signup/invite/${projectId}/${userId}`;
}

const displayName = (person: Pick<User, "firstname" | "lastname" | "email">) =>
  [person.firstname, person.lastname].filter(Boolean).join(" ") || person.email || "";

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

function Chip({
  person,
  label,
  onRemove,
  removeLabel,
}: {
  person: Pick<User, "id" | "firstname" | "lastname" | "profileImg">;
  label: string;
  onRemove?: () => void;
  removeLabel?: string;
}) {
  return (
    <span className="invite-chip" data-disabled={!onRemove || undefined}>
      <PersonAvatar person={person} size="3xsmall" variant="primary" />
      <span className="invite-chip__label">{label}</span>
      {onRemove && (
        <button
          type="button"
          className="invite-chip__remove"
          onClick={onRemove}
          aria-label={removeLabel}
        >
          <Icon icon={qvClose} size="2xsmall" />
        </button>
      )}
    </span>
  );
}

/** The form of the project invite dialog; mounted afresh each time the dialog opens. */
function InviteProjectForm({ projectId, onClose }: { projectId?: string; onClose: () => void }) {
  const { t } = useTranslation();
  const client = useApolloClient();
  const { user } = useCurrentUser();
  const { users: teamMembers } = useUsers();
  const { data } = useQuery(GET_PROJECTS);
  const [ediProject, { loading: sending }] = useMutation(EDI_PROJECT);
  const { copyToClipboard } = useClipboard();
  const projects = useMemo(() => data?.getProjects ?? [], [data]);

  const [chosenId, setChosenId] = useState(projectId);
  const project = projects.find((entry) => entry.id === chosenId);
  const [initial, setInitial] = useState(() => initialMembers(project, user));
  const [members, setMembers] = useState(initial);
  const [contacts, setContacts] = useState<NewContact[]>([]);
  const [email, setEmail] = useState("");
  const [emailError, setEmailError] = useState<string | null>(null);
  const [checking, setChecking] = useState(false);

  const pending = (project?.users ?? []).filter((member) => member.isAuth === false);
  const memberIds = new Set(members.map((member) => member.id));
  const addable = teamMembers.filter(
    (member) => !memberIds.has(member.id) && !pending.some((p) => p.id === member.id),
  );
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

  const addContact = async () => {
    setChecking(true);
    const result = await addNewContact(contacts, email, async (address) => {
      const answer = await client.query({
        query: CHECK_EMAIL_MUTATION,
        variables: { email: address },
        fetchPolicy: "no-cache",
      });
      return answer.data?.checkEmail ?? "";
    });
    setChecking(false);
    if (!result.ok) {
      setEmailError(t(result.error));
      return;
    }
    setEmailError(null);
    setContacts(result.contacts);
    setEmail("");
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

      <section className="invite-dialog__section">
        <h3 className="invite-dialog__heading">{t("invite.existing_contact")}</h3>
        <div className="invite-dialog__chips">
          {pending.map((member) => (
            <Chip key={member.id} person={member} label={displayName(member)} />
          ))}
          {members.map((member) => (
            <Chip
              key={member.id}
              person={member}
              label={displayName(member)}
              removeLabel={t("invite.remove", { name: displayName(member) })}
              onRemove={() => setMembers(members.filter((entry) => entry.id !== member.id))}
            />
          ))}
          <DropdownMenu>
            <DropdownMenu.Trigger className="invite-chip invite-chip--add">
              <Icon icon={qvPlus} size="2xsmall" />
              {t("invite.add_user")}
            </DropdownMenu.Trigger>
            <DropdownMenu.Content position="bottom" className="invite-dialog__people">
              {addable.length === 0 && (
                <DropdownMenu.Item disabled>{t("invite.no_members")}</DropdownMenu.Item>
              )}
              {addable.map((member) => (
                <DropdownMenu.Item
                  key={member.id}
                  onSelect={() => setMembers([...members, member])}
                >
                  <PersonAvatar person={member} size="2xsmall" variant="primary" />
                  {displayName(member)}
                </DropdownMenu.Item>
              ))}
            </DropdownMenu.Content>
          </DropdownMenu>
        </div>
      </section>

      <section className="invite-dialog__section">
        <h3 className="invite-dialog__heading">{t("invite.someone_new")}</h3>
        <div className="invite-dialog__add-row">
          <FullInput
            type="email"
            className="invite-dialog__email"
            placeholder={t("invite.email")}
            value={email}
            error={emailError}
            onChange={(event) => {
              setEmail(event.target.value);
              setEmailError(null);
            }}
            onEnter={() => void addContact()}
          />
          <Button variant="secondary" isLoading={checking} onClick={() => void addContact()}>
            {t("invite.add")}
          </Button>
        </div>
        <div className="invite-dialog__chips">
          {contacts.length === 0 ? (
            <span className="invite-dialog__empty">{t("invite.no_new_contacts")}</span>
          ) : (
            contacts.map((contact) => (
              <Chip
                key={contact.email}
                person={{
                  ...contact,
                  id: contact.id ?? contact.email,
                  firstname: contact.firstname || contact.email,
                }}
                label={contact.firstname || contact.email}
                removeLabel={t("invite.remove", { name: contact.firstname || contact.email })}
                onRemove={() =>
                  setContacts(contacts.filter((entry) => entry.email !== contact.email))
                }
              />
            ))
          )}
        </div>
      </section>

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
