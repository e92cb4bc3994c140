import type { ReactNode } from "react";
import { useTranslation } from "react-i18next";
import { Icon, qvMuLogo } from "~/tindral";
import { AuthIllustration, type IllustrationKind } from "./AuthIllustration";
import "./AuthLayout.css";

export interface AuthLayoutProps {
  /** The words of the illustration panel; the product's tagline by default. */
  panelTitle?: ReactNode;
  panelText?: ReactNode;
  illustration?: IllustrationKind;
  children: ReactNode;
}

/** The two-panel frame of every sign-in page: an illustration panel and the form panel. */
export function AuthLayout({
  panelTitle,
  panelText,
  illustration = "workspace",
  children,
}: AuthLayoutProps) {
  const { t } = useTranslation();
  return (
    <div className="auth-layout">
      <aside className="auth-layout__panel">
        <div className="auth-layout__brand">
          <Icon icon={qvMuLogo} size="3xlarge" />
          <span>{t("auth.product_name")}</span>
        </div>
        <AuthIllustration kind={illustration} />
        <div className="auth-layout__panel-words">
          <h2 className="auth-layout__panel-title">{panelTitle ?? t("auth.panel.title")}</h2>
          <p className="auth-layout__panel-text">{panelText ?? t("auth.panel.text")}</p>
        </div>
      </aside>
      <main className="auth-layout__main">
        <div className="auth-layout__brand auth-layout__brand--compact">
          <Icon icon={qvMuLogo} size="2xlarge" />
          <span>{t("auth.product_name")}</span>
        </div>
        <div className="auth-layout__card">{children}</div>
      </main>
    </div>
  );
}

/** The heading block at the top of a form. */
export function AuthHeading({ title, text }: { title: ReactNode; text?: ReactNode }) {
  return (
    <header className="auth-heading">
      <h1 className="auth-heading__title">{title}</h1>
      {text && <p className="auth-heading__text">{text}</p>}
    </header>
  );
}
