import { useState } from "react";
import { Trans, useTranslation } from "react-i18next";
import { Link } from "react-router";
import { Icon, qvMail } from "~/tindral";
import { AuthForm, EmailField } from "../../components/Auth/AuthForm";
import { AuthHeading, AuthLayout } from "../../components/Auth/AuthLayout";
import { useAuthentification } from "../../hooks/users/use-authentification";
import { validateEmail } from "../../utils/helpers/auth/validate-email";

export default function ForgotPasswordPage() {
  const { t } = useTranslation();
  const { error, setError, loading, handleRecoveryEmail } = useAuthentification();
  const [email, setEmail] = useState("");
  const [sent, setSent] = useState(false);

  const submit = async () => {
    // The service answers alike for any address; an invalid one is caught here.
    if (!validateEmail(email)) {
      setError((current) => ({ ...current, email: t("auth.errors.email_invalid") }));
      return;
    }
    if (await handleRecoveryEmail(email)) setSent(true);
  };

  return (
    <AuthLayout panelTitle={t("auth.forgot.panel_title")} panelText={t("auth.forgot.panel_text")}>
      {sent ? (
        <div className="auth-message">
          <span className="auth-message__icon" data-tone="success">
            <Icon icon={qvMail} size="3xlarge" />
          </span>
          <AuthHeading
            title={t("auth.forgot.sent_title")}
            text={
              <Trans
                i18nKey="auth.forgot.sent_text"
                values={{ email }}
                components={{ strong: <strong /> }}
              />
            }
          />
          <div className="auth-message__actions">
            <Link to="/signin" className="auth-link">
              {t("auth.back_to_sign_in")}
            </Link>
            <p className="auth-note">
              {t("auth.forgot.not_received")}{" "}
              <button
                type="button"
                className="auth-link auth-link--button"
                onClick={() => setSent(false)}
              >
                {t("auth.forgot.resend")}
              </button>
            </p>
          </div>
        </div>
      ) : (
        <>
          <AuthHeading title={t("auth.forgot.title")} text={t("auth.forgot.text")} />
          <AuthForm
            onSubmit={() => void submit()}
            submitLabel={t("auth.forgot.submit")}
            submitDisabled={email === "" || Boolean(error.email)}
            loading={loading}
          >
            <EmailField
              value={email}
              error={error.email}
              onChange={(event) => {
                setEmail(event.target.value);
                setSent(false);
                setError((current) => ({ ...current, email: null }));
              }}
              onBlur={() => {
                if (!validateEmail(email)) {
                  setError((current) => ({ ...current, email: t("auth.errors.email_invalid") }));
                }
              }}
              onEnter={() => void submit()}
            />
          </AuthForm>
          <p className="auth-links">
            <Link to="/signin" className="auth-link">
              {t("auth.back_to_sign_in")}
            </Link>
          </p>
        </>
      )}
    </AuthLayout>
  );
}
