import { useTranslation } from "react-i18next";
import { useNavigate } from "react-router";
import {
  DropdownMenu,
  Icon,
  qvCheck,
  qvGlobe,
  qvHeadphones,
  qvLogout,
  qvMail,
  qvSettings,
  Tooltip,
} from "~/tindral";

import { useCurrentUser } from "../../../hooks/users/use-current-user";
import { useSignOut } from "../../../hooks/users/use-sign-out";
import { useUserLanguage } from "../../../hooks/users/use-user-language";
import { useParams } from "../../../routes/use-route-params";
import { isSupportChatConfigured, openSupportChat } from "../../../utils/analytics";
import { openWindow } from "../../../utils/host";
import { LANGUAGES } from "../../../utils/i18n";
import { PersonAvatar } from "./PersonAvatar";

/** The makers' feature-request page, a deployment setting; the entry is off without it. */
function readFeedbackAddress(): string {
  return (import.meta.env.VITE_FEEDBACK_URL ?? "").trim();
}

function openFeedback(address: string) {
  // A browser tab without a handle back to this page; inside the host, the system browser.
  openWindow({ url: address, mode: "external", features: "noopener,noreferrer" });
}

const logSignOutFailure = (error: unknown) => console.error("[AccountMenu] Logout failed:", error);
const logLanguageFailure = (error: unknown) =>
  console.error("[AccountMenu] Language change failed:", error);

/** The user's avatar at the right of the top bar and the account entries behind it. */
export function AccountMenu() {
  const { t, i18n } = useTranslation();
  const navigate = useNavigate();
  const { project } = useParams();
  const { user } = useCurrentUser();
  const { signOut } = useSignOut();
  const { changeLanguage } = useUserLanguage();
  const feedbackAddress = readFeedbackAddress();
  const supportChat = isSupportChatConfigured();

  if (!user) return null;
  return (
    <DropdownMenu>
      <Tooltip>
        <Tooltip.Trigger asChild>
          <DropdownMenu.Trigger className="account-menu__trigger" aria-label={t("account.profile")}>
            <PersonAvatar person={user} size="small" variant="primary" />
          </DropdownMenu.Trigger>
        </Tooltip.Trigger>
        <Tooltip.Content side="bottom">{t("account.profile")}</Tooltip.Content>
      </Tooltip>
      <DropdownMenu.Content position="bottom" align="end" sideOffset={8} className="account-menu">
        <div className="account-menu__who">
          <span className="account-menu__name">
            {[user.firstname, user.lastname].filter(Boolean).join(" ")}
          </span>
          <span className="account-menu__email">{user.email}</span>
        </div>
        <DropdownMenu.Separator />
        <DropdownMenu.Item onSelect={() => navigate(`/${project ?? "overview"}/profile`)}>
          <Icon icon={qvSettings} size="small" />
          {t("account.preferences")}
        </DropdownMenu.Item>
        {/* Entries for outside services show only where the deployment configures them. */}
        {feedbackAddress !== "" && (
          <DropdownMenu.Item onSelect={() => openFeedback(feedbackAddress)}>
            <Icon icon={qvMail} size="small" />
            {t("account.feedback")}
          </DropdownMenu.Item>
        )}
        {supportChat && (
          <DropdownMenu.Item onSelect={openSupportChat}>
            <Icon icon={qvHeadphones} size="small" />
            {t("account.live_support")}
          </DropdownMenu.Item>
        )}
        <DropdownMenu.Sub>
          <DropdownMenu.SubTrigger>
            <Icon icon={qvGlobe} size="small" />
            {t("account.language")}
          </DropdownMenu.SubTrigger>
          <DropdownMenu.SubContent className="account-menu__languages">
            {LANGUAGES.map((language) => (
              <DropdownMenu.Item
                key={language.code}
                lang={language.code}
                onSelect={() => void changeLanguage(language.code).catch(logLanguageFailure)}
              >
                <span className="account-menu__language">{language.name}</span>
                {i18n.language === language.code && (
                  <Icon icon={qvCheck} size="small" color="blue" />
                )}
              </DropdownMenu.Item>
            ))}
          </DropdownMenu.SubContent>
        </DropdownMenu.Sub>
        <DropdownMenu.Separator />
        <DropdownMenu.Item
          className="account-menu__logout"
          onSelect={() => void signOut().catch(logSignOutFailure)}
        >
          <Icon icon={qvLogout} size="small" />
          {t("account.logout")}
        </DropdownMenu.Item>
      </DropdownMenu.Content>
    </DropdownMenu>
  );
}
