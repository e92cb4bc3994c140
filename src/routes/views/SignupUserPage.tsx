import { useQuery } from "@apollo/client/react";
import { useState } from "react";
import { useTranslation } from "react-i18next";
import { Link, useParams } from "react-router";
import { AuthForm, EmailField } from "../../components/Auth/AuthForm";
import { AuthDivider, ProviderButtons, TermsLine } from "../../components/Auth/AuthParts";
import { AuthHeading, AuthLayout } from "../../components/Auth/AuthLayout";
import { FullInput } from "../../components/Auth/FullInput";
import { useLinkParams } from "../../components/Auth/use-link-params";
import { GET_USER_BASIC } from "../../js/queries/accounts";
import { useAuthentification, type AuthErrors } from "../../hooks/users/use-authentification";
import { capitalizeFullName } from "../../utils/helpers/auth/full-name";

export default function SignupUserPage() {
  const { t } = useTranslation();
  const auth = useAuthentification();
  const { error, setError, loading, checkingEmail, signUp, verifyEmail } = auth;
  // An account made by an invitation already has its address.
  const { user: userId } = useParams<{ user?: string }>();
  // The invitation mail's token proves the address; it is read once and left out of the address.
  const { token: inviteToken } = useLinkParams();
  const invitedAccount = useQuery(GET_USER_BASIC, {
    variables: { id: userId ?? "" },
    skip: !userId,
    fetchPolicy: "no-cache",
  });

  const [typedEmail, setTypedEmail] = useState("");
  const [fullname, setFullname] = useState("");
  const [password, setPassword] = useState("");
  const email = userId ? (invitedAccount.data?.getUserBasic?.email ?? "") : typedEmail;

  const submit = () => void signUp(email, password, fullname, inviteToken);

  const clearError = (field: keyof AuthErrors) =>
    setError((current) => ({ ...current, [field]: null, confirm: null }));
  const showIfEmpty = (field: keyof AuthErrors, value: string, key: string) => {
    if (value.trim() === "") setError((current) => ({ ...current, [field]: t(key) }));
  };

  const disabled =
    loading ||
    checkingEmail ||
    Boolean(error.email || error.fullname || error.password) ||
    email === "" ||
    fullname.trim() === "" ||
    password === "";

  return (
    <AuthLayout>
      <AuthHeading title={t("auth.signup.title")} />
      <AuthForm
        onSubmit={submit}
        submitLabel={t("auth.signup.submit")}
        submitDisabled={disabled}
        loading={loading}
      >
        <EmailField
          value={email}
          readOnly={Boolean(userId)}
          isLoading={checkingEmail}
          error={error.email}
          onChange={(event) => {
            setTypedEmail(event.target.value);
            clearError("email");
          }}
          onBlur={() => {
            if (!userId && email !== "") void verifyEmail(email);
          }}
          onEnter={submit}
        />
        <FullInput
          name="name"
          autoComplete="name"
          placeholder={t("auth.fields.fullname")}
          value={fullname}
          error={error.fullname}
          onChange={(event) => {
            setFullname(capitalizeFullName(event.target.value));
            clearError("fullname");
          }}
          onBlur={() => showIfEmpty("fullname", fullname, "auth.errors.fullname_empty")}
          onEnter={submit}
        />
        <FullInput
          type="password"
          name="password"
          autoComplete="new-password"
          placeholder={t("auth.fields.password")}
          value={password}
          error={error.password}
          onChange={(event) => {
            setPassword(event.target.value);
            clearError("password");
          }}
          onBlur={() => showIfEmpty("password", password, "auth.errors.password_empty")}
          onEnter={submit}
        />
        {error.confirm && (
          <p className="auth-form-error" role="alert">
            {error.confirm}
          </p>
        )}
      </AuthForm>
      <AuthDivider text={t("auth.signup.divider")} />
      <ProviderButtons
        onGoogle={auth.handleGoogleSignIn}
        onApple={auth.handleAppleSignIn}
        disabled={loading}
      />
      <TermsLine lead={t("auth.signup.terms_lead")} />
      <p className="auth-links">
        {t("auth.signup.have_account")}
        <Link to="/signin" className="auth-link">
          {t("auth.signup.sign_in")}
        </Link>
      </p>
    </AuthLayout>
  );
}
