import { CombinedGraphQLErrors, type ErrorLike } from "@apollo/client";
import { useQuery } from "@apollo/client/react";
import { useState } from "react";
import { useTranslation } from "react-i18next";
import { Link, useNavigate, useParams } from "react-router";
import { Button, Icon, qvMail } from "~/tindral";
import { AuthForm, EmailField } from "../../components/Auth/AuthForm";
import { AuthDivider, ProviderButtons, TermsLine } from "../../components/Auth/AuthParts";
import { AuthHeading, AuthLayout } from "../../components/Auth/AuthLayout";
import { FullInput } from "../../components/Auth/FullInput";
import { useLinkParams } from "../../components/Auth/use-link-params";
import { GET_USER_BASIC } from "../../js/queries/accounts";
import { useAuthentification, type AuthErrors } from "../../hooks/users/use-authentification";
import { capitalizeFullName } from "../../utils/helpers/auth/full-name";
import { PAGE_SHOWS_ERRORS } from "../../utils/startup/apollo/error-decisions";

/** The service's code for an invitation whose link was used (or answered another way). */
const INVITATION_USED_CODE = "INVITATION_USED";

function isInvitationUsed(error: ErrorLike | undefined): boolean {
  return (
    !!error &&
    CombinedGraphQLErrors.is(error) &&
    error.errors.some((item) => item.extensions?.code === INVITATION_USED_CODE)
  );
}

/** An invitation link that leads nowhere any more: why, and signing in as the way on. */
function InvitationGone({ used }: { used: boolean }) {
  const { t } = useTranslation();
  const navigate = useNavigate();
  return (
    <AuthLayout>
      <div className="auth-message">
        <span className="auth-message__icon" data-tone="warning">
          <Icon icon={qvMail} size="3xlarge" />
        </span>
        <AuthHeading
          title={t(used ? "auth.invite.used_title" : "auth.invite.invalid_title")}
          text={t(used ? "auth.invite.used_text" : "auth.invite.invalid_text")}
        />
        <div className="auth-message__actions">
          <Button variant="primary" size="large" width="full" onClick={() => navigate("/signin")}>
            {t("auth.invite.sign_in")}
          </Button>
        </div>
      </div>
    </AuthLayout>
  );
}

export default function SignupUserPage() {
  const { t } = useTranslation();
  const auth = useAuthentification();
  const { error, setError, loading, checkingEmail, signUp, verifyEmail } = auth;
  // An account made by an invitation already has its address.
  const { user: userId } = useParams<{ user?: string }>();
  // The invitation mail's token proves the address; it is read once and left out of the
  // address, and kept for this tab so that a reload of the page still registers.
  const { token: inviteToken } = useLinkParams({ keepForTab: Boolean(userId) });
  const invitedAccount = useQuery(GET_USER_BASIC, {
    variables: { id: userId ?? "", token: inviteToken },
    skip: !userId,
    fetchPolicy: "no-cache",
    // The page tells what became of the invitation itself.
    context: PAGE_SHOWS_ERRORS,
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

  if (userId && invitedAccount.error) {
    return <InvitationGone used={isInvitationUsed(invitedAccount.error)} />;
  }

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
