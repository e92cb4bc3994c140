import { useTranslation } from "react-i18next";
import { Link } from "react-router";
import { AuthDivider, ProviderButtons } from "../../components/Auth/AuthParts";
import { AuthHeading, AuthLayout } from "../../components/Auth/AuthLayout";
import { SignInForm } from "../../components/Auth/SignInForm";
import { useAuthentification } from "../../hooks/users/use-authentification";

export default function SignInPage() {
  const { t } = useTranslation();
  const auth = useAuthentification();
  return (
    <AuthLayout>
      <AuthHeading title={t("auth.signin.title")} />
      <SignInForm
        auth={auth}
        submitLabel={t("auth.signin.submit")}
        beforeSubmit={
          <Link to="/signup/forgot" className="auth-link auth-forgot">
            {t("auth.signin.forgot")}
          </Link>
        }
      />
      <AuthDivider text={t("auth.signin.divider")} />
      <ProviderButtons
        onGoogle={auth.handleGoogleSignIn}
        onApple={auth.handleAppleSignIn}
        disabled={auth.loading}
      />
      <p className="auth-links">
        {t("auth.signin.no_account")}
        <Link to="/signup/user" className="auth-link">
          {t("auth.signin.sign_up")}
        </Link>
      </p>
    </AuthLayout>
  );
}
