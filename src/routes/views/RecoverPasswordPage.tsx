import { useState } from "react";
import { useTranslation } from "react-i18next";
import { Link } from "react-router";
import { Icon, qvCheckCircle } from "~/tindral";
import { AuthForm } from "../../components/Auth/AuthForm";
import { AuthHeading, AuthLayout } from "../../components/Auth/AuthLayout";
import { FullInput } from "../../components/Auth/FullInput";
import { useLinkParams } from "../../components/Auth/use-link-params";
import { useAuthentification } from "../../hooks/users/use-authentification";
import { confirmationError } from "../../utils/helpers/auth/password-confirmation";

export default function RecoverPasswordPage() {
  const { t } = useTranslation();
  const { email, token } = useLinkParams();
  const { error, setError, loading, handleUpdatePassword } = useAuthentification();
  const [password, setPassword] = useState("");
  const [confirmation, setConfirmation] = useState("");
  const [updated, setUpdated] = useState(false);

  const submit = async () => {
    // Two different passwords would save one the person may not have meant.
    const mismatch = confirmationError(password, confirmation);
    if (mismatch) {
      setError((current) => ({ ...current, confirm: t(mismatch) }));
      return;
    }
    if (await handleUpdatePassword(email ?? "", token ?? "", password)) setUpdated(true);
  };

  return (
    <AuthLayout panelTitle={t("auth.recover.panel_title")} panelText={t("auth.recover.panel_text")}>
      {updated ? (
        <div className="auth-message">
          <span className="auth-message__icon" data-tone="success">
            <Icon icon={qvCheckCircle} size="3xlarge" />
          </span>
          <AuthHeading title={t("auth.recover.done_title")} text={t("auth.recover.done_text")} />
          <Link to="/signin" className="auth-link">
            {t("auth.back_to_sign_in")}
          </Link>
        </div>
      ) : (
        <>
          <AuthHeading title={t("auth.recover.title")} text={t("auth.recover.text")} />
          <AuthForm
            onSubmit={() => void submit()}
            submitLabel={t("auth.recover.submit")}
            submitDisabled={password === "" || confirmation === ""}
            loading={loading}
          >
            <FullInput
              type="password"
              name="new-password"
              autoComplete="new-password"
              placeholder={t("auth.fields.new_password")}
              value={password}
              error={error.password}
              onChange={(event) => {
                setPassword(event.target.value);
                setError((current) => ({ ...current, password: null, confirm: null }));
              }}
              onBlur={() => {
                if (password === "") {
                  setError((current) => ({
                    ...current,
                    password: t("auth.errors.password_empty"),
                  }));
                }
              }}
              onEnter={() => void submit()}
            />
            <FullInput
              type="password"
              name="confirm-password"
              autoComplete="new-password"
              placeholder={t("auth.fields.confirm_password")}
              value={confirmation}
              error={error.confirm}
              onChange={(event) => {
                setConfirmation(event.target.value);
                setError((current) => ({ ...current, confirm: null }));
              }}
              onBlur={() => {
                const key = confirmationError(password, confirmation);
                setError((current) => ({ ...current, confirm: key && t(key) }));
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
