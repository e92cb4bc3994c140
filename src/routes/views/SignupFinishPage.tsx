import { useTranslation } from "react-i18next";
import { Button, Icon, qvMail } from "~/tindral";
import { AuthHeading, AuthLayout } from "../../components/Auth/AuthLayout";
import { loadPage } from "../../utils/helpers/auth/page-load";

export default function SignupFinishPage() {
  const { t } = useTranslation();
  return (
    <AuthLayout>
      <div className="auth-message">
        <span className="auth-message__icon" data-tone="success">
          <Icon icon={qvMail} size="3xlarge" />
        </span>
        <AuthHeading title={t("auth.finish.title")} text={t("auth.finish.text")} />
        <div className="auth-message__actions">
          <Button variant="primary" size="large" width="full" onClick={() => loadPage("/")}>
            {t("auth.finish.go")}
          </Button>
        </div>
      </div>
    </AuthLayout>
  );
}
