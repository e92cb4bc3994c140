import { useQuery } from "@apollo/client/react";
import { useTranslation } from "react-i18next";
import { Navigate, useLocation, useNavigate, useParams } from "react-router";
import { Button } from "~/tindral";
import { AuthDivider, ProviderButtons, TermsLine } from "../../components/Auth/AuthParts";
import { AuthLayout } from "../../components/Auth/AuthLayout";
import { SignInForm } from "../../components/Auth/SignInForm";
import { useJoinProjectOnce } from "../../components/Auth/use-join-project-once";
import { GET_PROJECT_BASIC } from "../../js/queries/accounts";
import { useAuthentification } from "../../hooks/users/use-authentification";
import { registerAddress } from "../../utils/helpers/auth/invitation";

export default function SignupInvitePage() {
  const { t } = useTranslation();
  const navigate = useNavigate();
  const { search } = useLocation();
  const params = useParams<{ project?: string; invited?: string }>();
  const project = params.project === "overview" ? undefined : params.project;
  const auth = useAuthentification();

  const projectQuery = useQuery(GET_PROJECT_BASIC, {
    variables: { id: project ?? "" },
    skip: !project,
    fetchPolicy: "no-cache",
  });
  useJoinProjectOnce(project);

  // A project that cannot be shown leaves only the plain sign-up.
  if (project && projectQuery.error) return <Navigate to="/signup/user" replace />;

  const name = projectQuery.data?.getProjectBasic?.name || t("auth.product_name");
  const projectLoading = Boolean(project) && projectQuery.loading;

  return (
    <AuthLayout
      illustration="team"
      panelTitle={
        <>
          <span className="auth-layout__panel-kicker">{t("auth.invite.invited_to")}</span> {name}
        </>
      }
      panelText={t("auth.invite.sentence", { name })}
    >
      <SignInForm auth={auth} submitLabel={t("auth.invite.submit")} />
      <AuthDivider text={t("auth.invite.divider")} />
      <Button
        variant="secondary"
        size="large"
        width="full"
        disabled={auth.loading || projectLoading}
        onClick={() => navigate(registerAddress(project, params.invited, search))}
      >
        {t("auth.signup.submit")}
      </Button>
      <div className="auth-invite__providers">
        <ProviderButtons
          onGoogle={auth.handleGoogleSignIn}
          onApple={auth.handleAppleSignIn}
          disabled={auth.loading}
        />
      </div>
      <TermsLine lead={t("auth.invite.terms_lead")} />
    </AuthLayout>
  );
}
