import { useCallback, useEffect, useRef, useState } from "react";
import { useTranslation } from "react-i18next";
import { dispatchToast } from "~/tindral";

import type { User } from "../../../../../js/types";
import { useCurrentUser } from "../../../../../hooks/users/use-current-user";
import { useUserUpdate, type UserChanges } from "../../../../../hooks/users/use-user-update";

/** One timer serves the three text fields: typing across them without a pause saves once. */
export const SAVE_DEBOUNCE_MS = 600;

/** The account page's working copy of the profile. */
export interface AccountCopy {
  firstname: string;
  lastname: string;
  email: string;
  role: string;
  theme: string;
}

export type TextField = "firstname" | "lastname" | "role";

const EMPTY_COPY: AccountCopy = {
  firstname: "",
  lastname: "",
  email: "",
  role: "",
  theme: "default",
};

function copyOf(user: User): AccountCopy {
  return {
    firstname: user.firstname ?? "",
    lastname: user.lastname ?? "",
    email: user.email ?? "",
    role: user.role ?? "",
    theme: user.theme || "default",
  };
}

/**
 * The account page's working copy and its saving. The copy is filled once from the current
 * user; nothing is saved before that. Every save sends the whole copy with the given changes on
 * top, and "Changes saved" shows only once the service has answered: a refused save shows the
 * service's message (the transport's toast) and keeps what was typed.
 */
export function useAccountForm() {
  const { t } = useTranslation();
  const { user } = useCurrentUser();
  const { updateUser } = useUserUpdate();
  const [copy, setCopy] = useState<AccountCopy>(EMPTY_COPY);
  // The latest copy for the timer's callback, which outlives the render that started it.
  const latest = useRef<AccountCopy>(EMPTY_COPY);
  const filled = useRef(false);
  const timer = useRef<ReturnType<typeof setTimeout> | undefined>(undefined);

  useEffect(() => {
    if (!user || filled.current) return;
    filled.current = true;
    latest.current = copyOf(user);
    setCopy(latest.current);
  }, [user]);

  const change = (next: AccountCopy) => {
    latest.current = next;
    setCopy(next);
  };

  /** Sends the copy with `changes` on top; resolves to whether the service took it. */
  const save = useCallback(
    async (changes: UserChanges = {}): Promise<boolean> => {
      if (!filled.current) return false;
      try {
        const answer = await updateUser({ ...latest.current, ...changes });
        if (!answer) return false;
        dispatchToast({ variant: "success", title: t("toasts.changes_saved") });
        return true;
      } catch (error) {
        // The transport has shown the service's message; the copy keeps what was typed.
        console.error("[AccountPage] Saving the profile failed:", error);
        return false;
      }
    },
    [t, updateUser],
  );

  const cancelPendingSave = () => {
    clearTimeout(timer.current);
    timer.current = undefined;
  };

  const typeField = (field: TextField, value: string) => {
    change({ ...latest.current, [field]: value });
    cancelPendingSave();
    timer.current = setTimeout(() => {
      timer.current = undefined;
      void save({ [field]: value });
    }, SAVE_DEBOUNCE_MS);
  };

  const chooseTheme = (theme: string) => {
    change({ ...latest.current, theme });
    // The whole copy goes now, so a save waiting for the timer has nothing left to send.
    cancelPendingSave();
    void save({ theme });
  };

  // Typing and leaving the page within the pause still saves what was typed.
  const saveOnLeave = useRef(save);
  useEffect(() => {
    saveOnLeave.current = save;
  }, [save]);
  useEffect(
    () => () => {
      if (timer.current === undefined) return;
      clearTimeout(timer.current);
      void saveOnLeave.current();
    },
    [],
  );

  return { copy, user, typeField, chooseTheme, save };
}
