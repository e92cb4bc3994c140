import { useCallback } from "react";
import { useTranslation } from "react-i18next";
import { dispatchToast } from "./provider/toast-events";

/**
 * `copyToClipboard(text, name)` writes the text and reports the outcome in a toast that names
 * what was copied ("Link" when no name is given). Resolves to whether the copy succeeded.
 */
export function useClipboard() {
  const { t } = useTranslation();
  const copyToClipboard = useCallback(
    async (text: string, name?: string): Promise<boolean> => {
      const label = name ?? t("clipboard.default_name");
      const clipboard = typeof navigator === "undefined" ? undefined : navigator.clipboard;
      if (!clipboard?.writeText) {
        dispatchToast({
          variant: "error",
          title: t("clipboard.unavailable_title"),
          description: t("clipboard.unavailable_description"),
        });
        return false;
      }
      try {
        await clipboard.writeText(text);
      } catch {
        dispatchToast({
          variant: "error",
          title: t("clipboard.failed_title", { name: label }),
          description: t("clipboard.failed_description"),
        });
        return false;
      }
      dispatchToast({
        variant: "success",
        title: t("clipboard.copied_title", { name: label }),
        description: t("clipboard.copied_description"),
      });
      return true;
    },
    [t],
  );
  return { copyToClipboard };
}
