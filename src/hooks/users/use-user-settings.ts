import type { ApolloCache, Reference } from "@apollo/client";
import { useMutation } from "@apollo/client/react";
import { useCallback, useMemo } from "react";
import { setThemeMode } from "~/tindral";

import { SET_SETTING } from "../../js/queries/accounts";
import type { Setting } from "../../js/types";
import { EventNames, track } from "../../utils/analytics";
import { readSetting, settingName } from "../../utils/helpers/settings-rules";
import { useCurrentUser } from "./use-current-user";

export const DARKMODE_SETTING = "darkmode";
/** Mirrors the "darkmode" setting so the next boot picks the right theme before any request. */
export const DARKMODE_STORAGE_KEY = "darkmode";

/** Puts the answered setting into the cached user's settings, replacing the one with its id. */
export function storeSettingInUser(cache: ApolloCache, userId: string, setting: Setting): void {
  const userRef = cache.identify({ __typename: "User", id: userId });
  if (!userRef) return;
  cache.modify({
    id: userRef,
    fields: {
      settings: (list: unknown, { readField, toReference }) => {
        const entries = Array.isArray(list) ? (list as Reference[]) : [];
        const ref = toReference({ __typename: "Setting", id: setting.id }, true);
        if (!ref) return list;
        const index = entries.findIndex((entry) => readField("id", entry) === setting.id);
        if (index === -1) return [...entries, ref];
        const next = entries.slice();
        next[index] = ref;
        return next;
      },
    },
  });
}

/** The user's settings flags: read with defaults, store, and the dark-mode switch. */
export function useUserSettings() {
  const { user } = useCurrentUser();
  const [setSettingMutation] = useMutation(SET_SETTING);
  const settings = user?.settings;
  const userId = user?.id;

  const getSetting = useCallback(
    (channel: string, optionId?: string | null) =>
      readSetting(settings, settingName(channel, optionId)),
    [settings],
  );

  const handleSetting = useCallback(
    async (channel: string, optionId: string | null | undefined, active: boolean) => {
      if (!userId) return;
      const name = settingName(channel, optionId);
      const stored = settings?.find((setting) => setting.name === name);
      const variables = { id: stored?.id, name, active };
      const result = await setSettingMutation({
        variables,
        optimisticResponse: {
          setSetting: { __typename: "Setting", id: stored?.id ?? `temp-${name}`, name, active },
        },
        update: (cache, { data }) => {
          if (data?.setSetting) storeSettingInUser(cache, userId, data.setSetting);
        },
      });
      const answer = result.data?.setSetting;
      if (!answer) return;
      if (answer.name === DARKMODE_SETTING) {
        window.localStorage.setItem(DARKMODE_STORAGE_KEY, answer.active ? "true" : "false");
      }
      track(EventNames.USER_SETTING_UPDATED, { name, active });
    },
    [setSettingMutation, settings, userId],
  );

  /** Flips dark mode: the theme changes at once; a failed store puts it back. */
  const handleDarkMode = useCallback(async () => {
    if (!userId) return;
    const dark = !readSetting(settings, DARKMODE_SETTING);
    setThemeMode(dark ? "dark" : "light");
    try {
      await handleSetting(DARKMODE_SETTING, null, dark);
    } catch (error) {
      setThemeMode(dark ? "light" : "dark");
      throw error;
    }
  }, [handleSetting, settings, userId]);

  return useMemo(
    () => ({ getSetting, handleSetting, handleDarkMode }),
    [getSetting, handleSetting, handleDarkMode],
  );
}
