import { useState } from "react";
import { useTranslation } from "react-i18next";
import { useNavigate } from "react-router";
import { Button, Dialog } from "~/tindral";

import { FullInput } from "../../Auth/FullInput";
import type { Project, User } from "../../../js/types";
import { useSpaceCreate } from "../../../hooks/projects/use-space-create";
import { useSpaceData } from "../../../hooks/projects/use-space-data";
import { useSpaceDelete } from "../../../hooks/projects/use-space-delete";
import { useSpaceUpdate } from "../../../hooks/projects/use-space-update";
import { useCurrentUser } from "../../../hooks/users/use-current-user";
import type { NewContact } from "../Invite/new-contacts";
import { ProjectMemberPicker } from "../Invite/ProjectMemberPicker";
import {
  createVariables,
  editVariables,
  initialPeople,
  NEW_SPACE_COLOUR,
  spaceName,
} from "./space-form";
import { SpaceLogo } from "./SpaceLogo";
import { spaceColour } from "./SpaceMark";
import "./Spaces.css";

const logFailure = (what: string) => (error: unknown) =>
  console.error(`[SpaceForm] ${what} failed:`, error);

/** The form's fields; mounted afresh each time the dialog opens, so it starts from the space. */
function SpaceFormFields({ project, onClose }: { project?: Project; onClose: () => void }) {
  const { t } = useTranslation();
  const navigate = useNavigate();
  const { user } = useCurrentUser();
  const { setProject, loading: creating } = useSpaceCreate();
  const { ediProject, loading: saving } = useSpaceUpdate();
  const { handleDelete } = useSpaceDelete();

  const [name, setName] = useState(project?.name ?? "");
  const [logo, setLogo] = useState(project?.logo ?? "");
  const [nameError, setNameError] = useState<string | null>(null);
  const [{ members: startMembers, pending }] = useState(() => initialPeople(project, user));
  const [members, setMembers] = useState<User[]>(startMembers);
  const [contacts, setContacts] = useState<NewContact[]>([]);

  const submit = async () => {
    const chosenName = spaceName(name);
    if (chosenName === null) {
      setNameError(t("spaces.name_invalid"));
      return;
    }
    const values = { name, logo, members, contacts };
    if (project) {
      const answer = await ediProject(editVariables(project, values, chosenName));
      if (!answer) return;
      navigate(`/${answer.id}`);
      onClose();
    } else {
      const answer = await setProject(createVariables(values, chosenName));
      if (!answer) return;
      onClose();
      navigate(`/${answer.id}`);
    }
  };

  return (
    <div className="space-form">
      <section className="invite-dialog__section">
        <h3 className="invite-dialog__heading">{t("spaces.logo_and_name")}</h3>
        <div className="space-form__identity">
          <SpaceLogo
            logo={logo}
            name={name}
            color={project ? spaceColour(project) : NEW_SPACE_COLOUR}
            onChange={setLogo}
          />
          <FullInput
            className="space-form__name"
            label={t("spaces.name")}
            placeholder={t("spaces.name_placeholder")}
            value={name}
            error={nameError}
            autoFocus
            onChange={(event) => {
              setName(event.target.value);
              setNameError(null);
            }}
            onEnter={() => void submit().catch(logFailure(project ? "EdiProject" : "SetProject"))}
          />
        </div>
      </section>

      {/* The personal space is the user's alone. */}
      {!project?.isPersonal && (
        <ProjectMemberPicker
          members={members}
          onMembersChange={setMembers}
          pending={pending}
          contacts={contacts}
          onContactsChange={setContacts}
        />
      )}

      <div className="invite-dialog__buttons invite-dialog__buttons--spread">
        <Button variant="secondary" onClick={onClose}>
          {t("spaces.discard")}
        </Button>
        <span className="invite-dialog__buttons">
          {project && !project.isPersonal && (
            <Button
              variant="ghost"
              className="space-form__leave"
              onClick={() => handleDelete(project)}
            >
              {t("spaces.leave_space")}
            </Button>
          )}
          <Button
            variant="primary"
            isLoading={creating || saving}
            onClick={() => void submit().catch(logFailure(project ? "EdiProject" : "SetProject"))}
          >
            {project ? t("spaces.save_changes") : t("spaces.create_space")}
          </Button>
        </span>
      </div>
    </div>
  );
}

/** The id of the space a "project" dialog was opened with: a space record or its id. */
export function spaceIdOf(file: unknown): string | undefined {
  if (typeof file === "string") return file;
  if (file && typeof file === "object" && "id" in file && typeof file.id === "string")
    return file.id;
  return undefined;
}

/** "New Space" / "Edit Space": a space's name, logo and people. */
export function SpaceFormDialog({
  open,
  projectId,
  onClose,
}: {
  open: boolean;
  /** The space to edit; none creates one. */
  projectId?: string;
  onClose: () => void;
}) {
  const { t } = useTranslation();
  const { space } = useSpaceData({ projectId, skip: !open });
  const editing = projectId !== undefined;
  // A space being edited shows once the list has it.
  const ready = !editing || space !== undefined;
  return (
    <Dialog open={open && ready} onOpenChange={(next) => !next && onClose()}>
      <Dialog.Content
        className="invite-dialog invite-dialog--wide space-form-dialog"
        // Only a new space gets an introduction.
        {...(editing ? { "aria-describedby": undefined } : {})}
      >
        <Dialog.Title>{editing ? t("spaces.edit_space") : t("spaces.new_space")}</Dialog.Title>
        {!editing && <Dialog.Description>{t("spaces.form_intro")}</Dialog.Description>}
        <SpaceFormFields key={projectId ?? "new"} project={space} onClose={onClose} />
      </Dialog.Content>
    </Dialog>
  );
}
