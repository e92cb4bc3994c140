import type { Setting } from "../../js/types";

/** Settings that count as off until the user stores them; every other name counts as on. */
export const SETTINGS_OFF_BY_DEFAULT: readonly string[] = [
  "darkmode",
  "consults",
  "quorvians",
  "task-updates",
];

/** The stored name of a channel option ("desktop_" + option id), or the bare channel. */
export function settingName(channel: string, optionId?: string | null): string {
  return optionId ? `${channel}_${optionId}` : channel;
}

/**
 * Whether a setting is on: false while the user's settings are not known, the stored value when
 * there is one, else the default of its name (also for a stored setting without a value).
 */
export function readSetting(
  settings: readonly Pick<Setting, "name" | "active">[] | null | undefined,
  name: string,
): boolean {
  if (!settings) return false;
  const stored = settings.find((setting) => setting.name === name);
  const byDefault = !SETTINGS_OFF_BY_DEFAULT.includes(name);
  return stored ? (stored.active ?? byDefault) : byDefault;
}
