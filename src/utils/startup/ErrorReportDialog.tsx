import { useState, type FormEvent } from "react";
import { useTranslation } from "react-i18next";
import { Button, Dialog, Input } from "~/tindral";
import { sendErrorReport } from "./sentry";

interface ErrorReportDialogProps {
  eventId: string;
  open: boolean;
  onOpenChange: (open: boolean) => void;
}

/** Lets the user tell what happened; the account is attached to the error's report. */
export function ErrorReportDialog({ eventId, open, onOpenChange }: ErrorReportDialogProps) {
  const { t } = useTranslation();
  const [name, setName] = useState("");
  const [email, setEmail] = useState("");
  const [message, setMessage] = useState("");
  const [state, setState] = useState<"editing" | "sending" | "sent">("editing");

  const submit = async (event: FormEvent) => {
    event.preventDefault();
    setState("sending");
    await sendErrorReport({ eventId, name, email, message });
    setState("sent");
  };

  return (
    <Dialog open={open} onOpenChange={onOpenChange}>
      <Dialog.Content className="error-report">
        <Dialog.Title>{t("error_boundary.report_title")}</Dialog.Title>
        <Dialog.Description>{t("error_boundary.report_description")}</Dialog.Description>
        {state === "sent" ? (
          <p className="error-report__sent" role="status">
            {t("error_boundary.report_sent")}
          </p>
        ) : (
          <form onSubmit={submit}>
            <div className="error-report__fields">
              <Input
                value={name}
                onChange={(e) => setName(e.target.value)}
                placeholder={t("error_boundary.report_name")}
                aria-label={t("error_boundary.report_name")}
                autoComplete="name"
              />
              <Input
                type="email"
                value={email}
                onChange={(e) => setEmail(e.target.value)}
                placeholder={t("error_boundary.report_email")}
                aria-label={t("error_boundary.report_email")}
                autoComplete="email"
              />
              <textarea
                className="error-report__comments"
                value={message}
                onChange={(e) => setMessage(e.target.value)}
                placeholder={t("error_boundary.report_comments")}
                aria-label={t("error_boundary.report_comments")}
                required
              />
            </div>
            <div className="error-report__buttons">
              <Button variant="secondary" onClick={() => onOpenChange(false)}>
                {t("error_boundary.report_cancel")}
              </Button>
              <Button type="submit" isLoading={state === "sending"}>
                {t("error_boundary.report_send")}
              </Button>
            </div>
          </form>
        )}
      </Dialog.Content>
    </Dialog>
  );
}
