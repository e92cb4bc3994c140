import { useState, type ReactNode } from "react";
import { useTranslation } from "react-i18next";
import type { Authentification } from "../../hooks/users/use-authentification";
import { AuthForm, EmailField } from "./AuthForm";
import { FullInput } from "./FullInput";

type ResendState = "idle" | "sending" | "sent" | "failed";

/**
 * A sign-in refused because the address is not confirmed yet: what to do, and the way to have
 * the confirmation mail sent again.
 */
function UnconfirmedNotice({ auth, email }: { auth: Authentification; email: string }) {
  const { t } = useTranslation();
  const [state, setState] = useState<ResendState>("idle");
  const resend = async () => {
    setState("sending");
    setState((await auth.handleResendEmail(email)) ? "sent" : "failed");
  };
  return (
    <div className="auth-form-notice" role="status">
      <p>{t("auth.signin.unconfirmed")}</p>
      {state === "sent" ? (
        <p>{t("auth.signin.confirmation_resent")}</p>
      ) : (
        <button
          type="button"
          className="auth-link auth-link--button"
          disabled={state === "sending"}
          onClick={() => void resend()}
        >
          {t("auth.signin.resend_confirmation")}
        </button>
      )}
      {state === "failed" && <p role="alert">{t("auth.signin.resend_failed")}</p>}
    </div>
  );
}

export interface SignInFormProps {
  auth: Authentification;
  submitLabel: string;
  /** Shown between the password and the button (the "Forgot password?" link). */
  beforeSubmit?: ReactNode;
}

/** E-mail and password with the sign-in rules; shared by the sign-in and invitation pages. */
export function SignInForm({ auth, submitLabel, beforeSubmit }: SignInFormProps) {
  const { t } = useTranslation();
  const { error, setError, loading, signIn } = auth;
  const [email, setEmail] = useState("");
  const [password, setPassword] = useState("");

  const submit = () => void signIn(email, password);

  const disabled =
    loading || email === "" || password === "" || Boolean(error.email) || Boolean(error.password);

  return (
    <AuthForm
      onSubmit={submit}
      submitLabel={submitLabel}
      submitDisabled={disabled}
      loading={loading}
    >
      <EmailField
        value={email}
        error={error.email}
        onChange={(event) => {
          setEmail(event.target.value);
          setError((current) => ({ ...current, email: null }));
        }}
        onBlur={() =>
          setError((current) => ({
            ...current,
            email: email === "" ? t("auth.errors.email_empty") : null,
          }))
        }
        onEnter={submit}
      />
      <FullInput
        type="password"
        name="password"
        autoComplete="current-password"
        placeholder={t("auth.fields.password")}
        value={password}
        // One message at a time: the address comes first.
        error={error.email ? null : error.password}
        onChange={(event) => {
          setPassword(event.target.value);
          setError((current) => ({ ...current, password: null }));
        }}
        onBlur={() => {
          if (password === "") {
            setError((current) => ({ ...current, password: t("auth.errors.password_empty") }));
          }
        }}
        onEnter={submit}
      />
      {auth.unconfirmedEmail && (
        <UnconfirmedNotice key={auth.unconfirmedEmail} auth={auth} email={auth.unconfirmedEmail} />
      )}
      {beforeSubmit}
    </AuthForm>
  );
}
