import { useEffect, useRef } from "react";
import { useTranslation } from "react-i18next";
import { useLocation, useNavigate } from "react-router";
import { Button, Icon, qvLoader, qvMobile } from "~/tindral";
import { AuthHeading, AuthLayout } from "../../components/Auth/AuthLayout";
import { useLinkParams } from "../../components/Auth/use-link-params";
import { carriedAfterLink } from "../../utils/helpers/auth/after-sign-in";
import { appAddress, STORE_PAGES } from "../../utils/helpers/auth/app-handover";
import { loadPage } from "../../utils/helpers/auth/page-load";
import { detectPlatform, type Platform } from "../../utils/helpers/platform";

const FRAME_REMOVAL_MS = 1000;
const STORE_FALLBACK_MS = 2500;

/** iOS opens an app address from a hidden frame; Android from the page itself. */
function openApp(platform: Exclude<Platform, "desktop">, address: string) {
  if (platform === "android") {
    loadPage(address);
    return;
  }
  const frame = document.createElement("iframe");
  frame.style.display = "none";
  frame.src = address;
  document.body.appendChild(frame);
  setTimeout(() => frame.remove(), FRAME_REMOVAL_MS);
}

export default function RedirectPage() {
  const platform = detectPlatform();
  return platform === "desktop" ? <DesktopHandover /> : <MobileHandover platform={platform} />;
}

/**
 * A desktop has nothing to hand over: the route guards decide where "/" leads. The query goes
 * along (a provider sign-in returns here with the page's own), the session token does not.
 */
function DesktopHandover() {
  const { t } = useTranslation();
  const navigate = useNavigate();
  const { search } = useLocation();
  useEffect(() => {
    navigate(`/${carriedAfterLink(search)}`, { replace: true });
  }, [navigate, search]);
  return (
    <AuthLayout>
      <div className="auth-message" role="status">
        <span className="auth-message__icon">
          <Icon icon={qvLoader} size="3xlarge" animate="spin" />
        </span>
        <AuthHeading
          title={t("auth.redirect.desktop_title")}
          text={t("auth.redirect.desktop_text")}
        />
      </div>
    </AuthLayout>
  );
}

function MobileHandover({ platform }: { platform: Exclude<Platform, "desktop"> }) {
  const { t } = useTranslation();
  const { email, token } = useLinkParams();
  const address = appAddress(token, email);
  const opened = useRef(false);

  useEffect(() => {
    if (!opened.current) {
      opened.current = true;
      openApp(platform, address);
    }
    // When the app opened, the page was hidden or lost focus; otherwise offer the store.
    let left = false;
    const markLeft = () => {
      left = true;
    };
    const onVisibility = () => {
      if (document.hidden) left = true;
    };
    window.addEventListener("blur", markLeft);
    window.addEventListener("pagehide", markLeft);
    document.addEventListener("visibilitychange", onVisibility);
    const timer = setTimeout(() => {
      if (!left && !document.hidden) loadPage(STORE_PAGES[platform]);
    }, STORE_FALLBACK_MS);
    return () => {
      clearTimeout(timer);
      window.removeEventListener("blur", markLeft);
      window.removeEventListener("pagehide", markLeft);
      document.removeEventListener("visibilitychange", onVisibility);
    };
  }, [platform, address]);

  return (
    <AuthLayout>
      <div className="auth-message">
        <span className="auth-message__icon">
          <Icon icon={qvMobile} size="3xlarge" />
        </span>
        <AuthHeading
          title={t("auth.redirect.mobile_title")}
          text={t("auth.redirect.mobile_text")}
        />
        <div className="auth-message__actions">
          <Button
            variant="primary"
            size="large"
            width="full"
            onClick={() => openApp(platform, address)}
          >
            {t("auth.redirect.open_app")}
          </Button>
          <Button
            variant="secondary"
            size="large"
            width="full"
            onClick={() => loadPage(STORE_PAGES[platform])}
          >
            {platform === "ios" ? t("auth.redirect.app_store") : t("auth.redirect.google_play")}
          </Button>
        </div>
      </div>
    </AuthLayout>
  );
}
