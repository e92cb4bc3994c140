import { useApolloClient } from "@apollo/client/react";
import { useState } from "react";
import { useTranslation } from "react-i18next";
import { Button, DropdownMenu, Icon, qvClose, qvPlus } from "~/tindral";

import { FullInput } from "../../Auth/FullInput";
import { PersonAvatar } from "../Frame/PersonAvatar";
import { CHECK_EMAIL_MUTATION } from "../../../js/queries/accounts";
import type { User } from "../../../js/types";
import { useUsers } from "../../../hooks/users/use-users";
import { addNewContact, type NewContact } from "./new-contacts";
import "./InviteDialogs.css";

export const displayName = (person: Pick<User, "firstname" | "lastname" | "email">) =>
  [person.firstname, person.lastname].filter(Boolean).join(" ") || person.email || "";

export function Chip({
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

export interface ProjectMemberPickerProps {
  /** The joined members chosen so far: what a space's `users` becomes. */
  members: User[];
  onMembersChange: (members: User[]) => void;
  /** Invitations not answered yet: shown, not removable, not offered again. */
  pending?: User[];
  /** Addresses to invite: what a space's `newusers` becomes. */
  contacts: NewContact[];
  onContactsChange: (contacts: NewContact[]) => void;
}

/**
 * The people of a space: team members chosen as chips from the member picker, and new
 * addresses checked with the service before they join the list.
 */
export function ProjectMemberPicker({
  members,
  onMembersChange,
  pending = [],
  contacts,
  onContactsChange,
}: ProjectMemberPickerProps) {
  const { t } = useTranslation();
  const client = useApolloClient();
  const { users: teamMembers } = useUsers();
  const [email, setEmail] = useState("");
  const [emailError, setEmailError] = useState<string | null>(null);
  const [checking, setChecking] = useState(false);

  const memberIds = new Set(members.map((member) => member.id));
  const addable = teamMembers.filter(
    (member) => !memberIds.has(member.id) && !pending.some((p) => p.id === member.id),
  );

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
    onContactsChange(result.contacts);
    setEmail("");
  };

  return (
    <>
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
              onRemove={() => onMembersChange(members.filter((entry) => entry.id !== member.id))}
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
                  onSelect={() => onMembersChange([...members, member])}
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
                  onContactsChange(contacts.filter((entry) => entry.email !== contact.email))
                }
              />
            ))
          )}
        </div>
      </section>
    </>
  );
}
