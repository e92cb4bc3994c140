import { useState } from "react";
import { useTranslation } from "react-i18next";
import { Button, Dialog } from "~/tindral";

import { FullInput } from "../../../../Auth/FullInput";

export interface PasswordChange {
  currentPassword: string;
  password: string;
}

/** Which rule a password change breaks, as a translation key; null when it may be sent. */
export function passwordChangeError(
  current: string,
  password: string,
  confirmation: string,
): string | null {
  if (current === "") return "account_page.current_password_required";
  if (password === "") return "account_page.password_required";
  if (password !== confirmation) return "account_page.passwords_differ";
  return null;
}

interface PasswordDialogProps {
  open: boolean;
  onClose: () => void;
  /** Sends the change; resolves to whether the service took it. */
  onSubmit: (change: PasswordChange) => Promise<boolean>;
}

/**
 * "Change Password": the password in use, the new one and its confirmation. The dialog closes
 * once the service has taken the change; a refusal keeps it open with what was typed, and the
 * transport shows the service's reason.
 */
export function PasswordDialog({ open, onClose, onSubmit }: PasswordDialogProps) {
  const { t } = useTranslation();
  const [current, setCurrent] = useState("");
  const [password, setPassword] = useState("");
  const [confirmation, setConfirmation] = useState("");
  const [error, setError] = useState<string | null>(null);
  const [sending, setSending] = useState(false);

  const close = () => {
    setCurrent("");
    setPassword("");
    setConfirmation("");
    setError(null);
    onClose();
  };

  const submit = async () => {
    const broken = passwordChangeError(current, password, confirmation);
    setError(broken && t(broken));
    if (broken) return;
    setSending(true);
    const taken = await onSubmit({ currentPassword: current, password });
    setSending(false);
    if (taken) close();
  };

  return (
    <Dialog open={open} onOpenChange={(next) => !next && close()}>
      <Dialog.Content className="password-dialog">
        <Dialog.Title>{t("account_page.change_password")}</Dialog.Title>
        <form
          className="password-dialog__form"
          noValidate
          onSubmit={(event) => {
            event.preventDefault();
            void submit();
          }}
        >
          <FullInput
            type="password"
            autoComplete="current-password"
            label={t("account_page.current_password")}
            placeholder={t("account_page.current_password_placeholder")}
            value={current}
            autoFocus
            onChange={(event) => setCurrent(event.target.value)}
          />
          <FullInput
            type="password"
            autoComplete="new-password"
            label={t("account_page.new_password")}
            placeholder={t("account_page.new_password_placeholder")}
            value={password}
            onChange={(event) => setPassword(event.target.value)}
          />
          <FullInput
            type="password"
            autoComplete="new-password"
            label={t("account_page.confirm_password")}
            placeholder={t("account_page.confirm_password_placeholder")}
            value={confirmation}
            error={error}
            onChange={(event) => setConfirmation(event.target.value)}
          />
          <div className="password-dialog__buttons">
            <Button variant="secondary" onClick={close}>
              {t("account_page.cancel")}
            </Button>
            <Button type="submit" variant="primary" isLoading={sending}>
              {t("account_page.update_password")}
            </Button>
          </div>
        </form>
      </Dialog.Content>
    </Dialog>
  );
}
