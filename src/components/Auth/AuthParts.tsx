import { useTranslation } from "react-i18next";
import { Button, Icon, qvApple, qvGoogle } from "~/tindral";
import { PRIVACY_PAGE, TERMS_PAGE } from "./public-pages";

/** A line with a short text across the form. */
export function AuthDivider({ text }: { text: string }) {
  return (
    <div className="auth-divider" role="separator">
      {text}
    </div>
  );
}

export function ProviderButtons({
  onGoogle,
  onApple,
  disabled = false,
}: {
  onGoogle: () => void;
  onApple: () => void;
  disabled?: boolean;
}) {
  const { t } = useTranslation();
  return (
    <div className="auth-providers">
      <Button
        variant="secondary"
        size="large"
        width="full"
        onClick={onGoogle}
        disabled={disabled}
        startAdornment={<Icon icon={qvGoogle} size="large" />}
      >
        {t("auth.providers.google")}
      </Button>
      <Button
        variant="secondary"
        size="large"
        width="full"
        onClick={onApple}
        disabled={disabled}
        startAdornment={<Icon icon={qvApple} size="large" />}
      >
        {t("auth.providers.apple")}
      </Button>
    </div>
  );
}

/** The consent line under a sign-up form, with the public terms and privacy pages. */
export function TermsLine({ lead }: { lead: string }) {
  const { t } = useTranslation();
  return (
    <p className="auth-terms">
      {lead}{" "}
      <a href={TERMS_PAGE} target="_blank" rel="noopener noreferrer">
        {t("auth.terms.terms")}
      </a>
      {", "}
      <a href={PRIVACY_PAGE} target="_blank" rel="noopener noreferrer">
        {t("auth.terms.privacy")}
      </a>{" "}
      {t("auth.terms.marketing")}
    </p>
  );
}
