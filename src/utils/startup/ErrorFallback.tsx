import { useState } from "react";
import { useTranslation } from "react-i18next";
import { Button } from "~/tindral";
import { ErrorReportDialog } from "./ErrorReportDialog";
import "./ErrorFallback.css";

const CHUNK_ERROR = "Failed to fetch dynamically imported module";

interface ErrorFallbackProps {
  error: unknown;
  /** The monitoring report of the error; with it the user may add an account of what happened. */
  eventId?: string;
  onReset: () => void;
}

export function ErrorFallback({ error, eventId, onReset }: ErrorFallbackProps) {
  const { t } = useTranslation();
  const [reporting, setReporting] = useState(false);
  const message = error instanceof Error ? error.message : t("error_boundary.unknown");
  const isStaleCode = message.includes(CHUNK_ERROR);

  return (
    <div className="error-fallback" role="alert">
      <p className="error-fallback__message">{t("error_boundary.message", { message })}</p>
      <div className="error-fallback__actions">
        {isStaleCode ? (
          <Button onClick={() => window.location.reload()}>{t("error_boundary.reload")}</Button>
        ) : (
          <Button onClick={onReset}>{t("error_boundary.try_again")}</Button>
        )}
        {eventId && (
          <Button variant="secondary" onClick={() => setReporting(true)}>
            {t("error_boundary.report")}
          </Button>
        )}
      </div>
      {eventId && (
        <ErrorReportDialog eventId={eventId} open={reporting} onOpenChange={setReporting} />
      )}
    </div>
  );
}
