import { useState } from "react";
import { useTranslation } from "react-i18next";
import { Button, Dialog, dismissToast, dispatchToast } from "~/tindral";

import { FullInput } from "../../Auth/FullInput";
import { logFailure, useTeam } from "../../../hooks/teams/use-team";
import { validateEmail } from "../../../utils/helpers/auth/validate-email";
import "./InviteDialogs.css";

const EMPTY_EMAIL_TOAST = "invite-empty-email";

/** The form of the team invite dialog; mounted afresh each time the dialog opens. */
function InviteTeamForm({ onClose }: { onClose: () => void }) {
  const { t } = useTranslation();
  const { addUserTeam } = useTeam();
  const [email, setEmail] = useState("");
  const [message, setMessage] = useState("");
  const [error, setError] = useState<string | null>(null);

  const invite = () => {
    const address = email.trim();
    if (address === "") {
      dispatchToast({
        variant: "info",
        title: "",
        description: t("invite.empty_email"),
        key: EMPTY_EMAIL_TOAST,
      });
      return;
    }
    if (!validateEmail(address)) {
      setError(t("invite.email_invalid"));
      return;
    }
    // The hint about an empty address no longer applies.
    dismissToast(EMPTY_EMAIL_TOAST);
    // The optimistic member shows at once; a failure withdraws it and the transport says why.
    addUserTeam({ email: address, text: message }).then((sent) => {
      if (!sent) return;
      dispatchToast({
        variant: "success",
        title: t("invite.sent_title"),
        description: t("invite.sent_text", { email: address }),
      });
    }, logFailure("AddUserTeam"));
    setEmail("");
    onClose();
  };

  return (
    <form
      className="invite-dialog__form"
      // Our own address rule and message apply, not the browser's.
      noValidate
      onSubmit={(event) => {
        event.preventDefault();
        invite();
      }}
    >
      <label className="invite-dialog__label" htmlFor="invite-team-email">
        {t("invite.type_email")}
      </label>
      <FullInput
        id="invite-team-email"
        type="email"
        placeholder={t("invite.email")}
        label={t("invite.email")}
        value={email}
        error={error}
        autoFocus
        onChange={(event) => {
          setEmail(event.target.value);
          setError(null);
        }}
        onEnter={invite}
      />
      <textarea
        className="invite-dialog__message"
        placeholder={t("invite.message")}
        aria-label={t("invite.message")}
        value={message}
        rows={4}
        onChange={(event) => setMessage(event.target.value)}
      />
      <div className="invite-dialog__buttons">
        <Button variant="secondary" onClick={onClose}>
          {t("invite.discard")}
        </Button>
        <Button type="submit" variant="primary">
          {t("invite.invite_member")}
        </Button>
      </div>
    </form>
  );
}

/** "Add Team Members": invites one address into the current team by e-mail. */
export function InviteTeamDialog({ open, onClose }: { open: boolean; onClose: () => void }) {
  const { t } = useTranslation();
  return (
    <Dialog open={open} onOpenChange={(next) => !next && onClose()}>
      <Dialog.Content className="invite-dialog">
        <Dialog.Title>{t("invite.team_title")}</Dialog.Title>
        <Dialog.Description>{t("invite.team_text")}</Dialog.Description>
        <InviteTeamForm onClose={onClose} />
      </Dialog.Content>
    </Dialog>
  );
}
