import { useState } from "react";
import { useTranslation } from "react-i18next";
import { Button, ButtonIcon, Icon, Input, qvCopy, qvEye, qvEyeOff, useClipboard } from "~/tindral";

import { getCookie } from "../../../../../utils/helpers/cookies";

/** The socket's access token, masked until asked for, with a way to copy it. */
export function ApiTokenRow() {
  const { t } = useTranslation();
  const { copyToClipboard } = useClipboard();
  const [shown, setShown] = useState(false);
  const token = getCookie("ws-access-token") ?? "";
  const label = t("account_page.api_token");
  return (
    <section className="account-row" aria-label={label}>
      <div className="account-row__text">
        <h3 className="account-row__title">{label}</h3>
        <p className="account-row__hint">{t("account_page.api_token_hint")}</p>
      </div>
      <div className="account-row__control account-token">
        <Input
          type={shown ? "text" : "password"}
          sensitive
          readOnly
          value={token}
          aria-label={label}
          className="account-token__field"
        />
        <ButtonIcon
          variant="ghost"
          size="small"
          shadow={false}
          icon={shown ? qvEyeOff : qvEye}
          aria-label={t(shown ? "account_page.hide_token" : "account_page.show_token")}
          aria-pressed={shown}
          onClick={() => setShown((value) => !value)}
        />
        <Button
          variant="secondary"
          size="small"
          disabled={token === ""}
          startAdornment={<Icon icon={qvCopy} size="small" />}
          onClick={() => void copyToClipboard(token, label)}
        >
          {t("account_page.copy_token")}
        </Button>
      </div>
    </section>
  );
}
