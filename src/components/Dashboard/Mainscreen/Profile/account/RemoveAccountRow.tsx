import { useTranslation } from "react-i18next";
import { Button, Icon, qvTrash, useDialog } from "~/tindral";

import { useUserDelete } from "../../../../../hooks/users/use-user-delete";

/** Deleting the account, after a confirmation that says it cannot be undone. */
export function RemoveAccountRow() {
  const { t } = useTranslation();
  const { openDialog } = useDialog();
  const { removeAccount } = useUserDelete();

  const confirm = () =>
    openDialog({
      image: <Icon icon={qvTrash} size="2xlarge" color="red" />,
      title: t("account_page.remove_confirm_title"),
      body: t("account_page.remove_confirm_text"),
      secondary: { text: t("account_page.cancel") },
      primary: {
        text: t("account_page.delete"),
        variant: "cancel",
        onClick: () =>
          void removeAccount().catch((error: unknown) =>
            console.error("[AccountPage] Removing the account failed:", error),
          ),
      },
    });

  return (
    <section className="account-row" aria-label={t("account_page.remove_account")}>
      <div className="account-row__text">
        <h3 className="account-row__title">{t("account_page.remove_account")}</h3>
        <p className="account-row__hint">{t("account_page.remove_account_hint")}</p>
      </div>
      <div className="account-row__control">
        <Button variant="cancel" size="small" onClick={confirm}>
          {t("account_page.remove_account")}
        </Button>
      </div>
    </section>
  );
}
