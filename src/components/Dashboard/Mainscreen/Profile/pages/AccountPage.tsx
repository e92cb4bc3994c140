import { useId, useState, type ReactNode } from "react";
import { useTranslation } from "react-i18next";
import {
  Button,
  DropdownMenu,
  Icon,
  Input,
  qvCheck,
  qvChevronDown,
  qvLock,
  Switch,
} from "~/tindral";

import { useUserLanguage } from "../../../../../hooks/users/use-user-language";
import { useUserSettings } from "../../../../../hooks/users/use-user-settings";
import { LANGUAGES } from "../../../../../utils/i18n";
import { ApiTokenRow } from "../account/ApiTokenRow";
import { PasswordDialog } from "../account/PasswordDialog";
import { RemoveAccountRow } from "../account/RemoveAccountRow";
import { SidebarThemePicker } from "../account/SidebarThemePicker";
import { useAccountForm, type TextField } from "../account/use-account-form";
import { ProfilePage } from "../ProfilePage";
import "../account/AccountPage.css";

/**
 * A labelled cell of the grid. A button names itself, so `labels` is off for one: its label is
 * then a caption only.
 */
function Field({
  label,
  labels = true,
  children,
}: {
  label: string;
  labels?: boolean;
  children: (id: string) => ReactNode;
}) {
  const id = useId();
  return (
    <div className="account-field">
      {labels ? (
        <label className="account-field__label" htmlFor={id}>
          {label}
        </label>
      ) : (
        <span className="account-field__label">{label}</span>
      )}
      {children(id)}
    </div>
  );
}

function LanguageSelector({ id }: { id: string }) {
  const { i18n } = useTranslation();
  const { changeLanguage } = useUserLanguage();
  const current = LANGUAGES.find((language) => language.code === i18n.language) ?? LANGUAGES[0];
  return (
    <DropdownMenu>
      <DropdownMenu.Trigger id={id} className="account-language">
        <span lang={current.code}>{current.name}</span>
        <Icon icon={qvChevronDown} size="small" />
      </DropdownMenu.Trigger>
      <DropdownMenu.Content position="bottom" align="start" sideOffset={4}>
        {LANGUAGES.map((language) => (
          <DropdownMenu.Item
            key={language.code}
            lang={language.code}
            onSelect={() =>
              void changeLanguage(language.code).catch((error: unknown) =>
                console.error("[AccountPage] Changing the language failed:", error),
              )
            }
          >
            <span className="account-language__name">{language.name}</span>
            {language.code === current.code && <Icon icon={qvCheck} size="small" color="blue" />}
          </DropdownMenu.Item>
        ))}
      </DropdownMenu.Content>
    </DropdownMenu>
  );
}

const TEXT_FIELDS: readonly { field: TextField; label: string; placeholder: string }[] = [
  {
    field: "firstname",
    label: "account_page.first_name",
    placeholder: "account_page.first_name_placeholder",
  },
  {
    field: "lastname",
    label: "account_page.last_name",
    placeholder: "account_page.last_name_placeholder",
  },
];

/** "My Account": the profile fields, saved as they are typed, and the account's preferences. */
export default function AccountPage() {
  const { t } = useTranslation();
  const { copy, typeField, chooseTheme, save } = useAccountForm();
  const { getSetting, handleDarkMode } = useUserSettings();
  const [changingPassword, setChangingPassword] = useState(false);

  const textInput = (field: TextField, placeholder: string) => (id: string) => (
    <Input
      id={id}
      value={copy[field]}
      placeholder={t(placeholder)}
      onChange={(event) => typeField(field, event.target.value)}
    />
  );

  return (
    <ProfilePage title={t("profile.my_account")}>
      <div className="account-grid">
        {TEXT_FIELDS.map(({ field, label, placeholder }) => (
          <Field key={field} label={t(label)}>
            {textInput(field, placeholder)}
          </Field>
        ))}
        <Field label={t("account_page.email")}>
          {(id) => (
            <Input
              id={id}
              type="email"
              value={copy.email}
              placeholder={t("account_page.email_placeholder")}
              disabled
              readOnly
            />
          )}
        </Field>
        <Field label={t("account_page.role")}>
          {textInput("role", "account_page.role_placeholder")}
        </Field>
        <Field label={t("account_page.password")} labels={false}>
          {() => (
            <Button
              variant="secondary"
              width="full"
              version="squared"
              startAdornment={<Icon icon={qvLock} size="small" />}
              onClick={() => setChangingPassword(true)}
            >
              {t("account_page.change_password")}
            </Button>
          )}
        </Field>
        <Field label={t("account_page.language")}>{(id) => <LanguageSelector id={id} />}</Field>
        <Field label={t("account_page.dark_mode")}>
          {(id) => (
            <Switch
              id={id}
              checked={getSetting("darkmode")}
              onCheckedChange={() =>
                void handleDarkMode().catch((error: unknown) =>
                  console.error("[AccountPage] Dark mode could not be stored:", error),
                )
              }
            />
          )}
        </Field>
        <div className="account-field" data-wide>
          <span className="account-field__label">{t("account_page.sidebar_theme")}</span>
          <SidebarThemePicker chosen={copy.theme} onChoose={chooseTheme} />
        </div>
      </div>
      <ApiTokenRow />
      <RemoveAccountRow />
      <PasswordDialog
        open={changingPassword}
        onClose={() => setChangingPassword(false)}
        onSubmit={(change) => save(change)}
      />
    </ProfilePage>
  );
}
