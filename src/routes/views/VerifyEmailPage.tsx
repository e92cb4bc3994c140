import { useEffect, useEffectEvent, useRef, useState } from "react";
import { useTranslation } from "react-i18next";
import { useNavigate } from "react-router";
import { Button, Icon, qvAlertCircle, qvLoader, qvMail } from "~/tindral";
import { AuthHeading, AuthLayout } from "../../components/Auth/AuthLayout";
import { useLinkParams } from "../../components/Auth/use-link-params";
import { useAuthentification } from "../../hooks/users/use-authentification";
import {
  verificationFailure,
  type VerificationFailure,
} from "../../utils/helpers/auth/verification-outcome";

/** What each failure says and which button it offers. */
const FAILURES: Record<VerificationFailure, { message: string; action: string }> = {
  alreadyVerified: { message: "auth.verify.already_verified", action: "auth.verify.login" },
  unknownUser: { message: "auth.verify.unknown_user", action: "auth.verify.register_again" },
  resend: { message: "auth.verify.something_wrong", action: "auth.verify.resend" },
};

export default function VerifyEmailPage() {
  const { t } = useTranslation();
  const navigate = useNavigate();
  const { email, token } = useLinkParams();
  const { handleVerifyAccount, handleResendEmail } = useAuthentification();
  const [failure, setFailure] = useState<VerificationFailure | null>(null);
  const [resent, setResent] = useState(false);
  const started = useRef(false);

  const verify = useEffectEvent(async (address: string, linkToken: string) => {
    const result = await handleVerifyAccount(address, linkToken);
    if (!result.ok) setFailure(verificationFailure(result.errorText));
  });

  // Once per visit, also when development mode runs effects twice: a link works only once.
  useEffect(() => {
    if (started.current || !email || !token) return;
    started.current = true;
    void verify(email, token);
  }, [email, token]);

  if (!email || !token) {
    return (
      <AuthLayout>
        <div className="auth-message">
          <span className="auth-message__icon" data-tone="warning">
            <Icon icon={qvAlertCircle} size="3xlarge" />
          </span>
          <AuthHeading title={t("auth.verify.invalid_link")} />
          <div className="auth-message__actions">
            <Button variant="primary" size="large" width="full" onClick={() => navigate("/")}>
              {t("auth.verify.go_to_login")}
            </Button>
          </div>
        </div>
      </AuthLayout>
    );
  }

  if (failure === null) {
    return (
      <AuthLayout>
        <div className="auth-message" role="status">
          <span className="auth-message__icon">
            <Icon icon={qvLoader} size="3xlarge" animate="spin" />
          </span>
          <AuthHeading title={t("auth.verify.verifying")} />
        </div>
      </AuthLayout>
    );
  }

  const { message, action } = FAILURES[failure];
  const act = async () => {
    if (failure === "alreadyVerified") navigate("/");
    else if (failure === "unknownUser") navigate("/signup/user");
    else setResent(await handleResendEmail(email));
  };

  return (
    <AuthLayout>
      <div className="auth-message">
        <span
          className="auth-message__icon"
          data-tone={failure === "resend" ? "warning" : undefined}
        >
          <Icon icon={failure === "resend" ? qvAlertCircle : qvMail} size="3xlarge" />
        </span>
        <AuthHeading title={t("auth.verify.title")} text={t(message)} />
        <div className="auth-message__actions">
          {resent ? (
            <p className="auth-note" role="status">
              {t("auth.verify.check_email")}
            </p>
          ) : (
            <Button variant="primary" size="large" width="full" onClick={() => void act()}>
              {t(action)}
            </Button>
          )}
        </div>
      </div>
    </AuthLayout>
  );
}
