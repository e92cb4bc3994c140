import { validateEmail } from "./validate-email";

/** Message keys of the availability check, English text in the translation tables. */
export const EMAIL_MESSAGES = {
  empty: "auth.errors.email_empty",
  invalid: "auth.errors.email_invalid",
  inUse: "auth.errors.email_in_use",
  checkFailed: "auth.errors.email_check_failed",
} as const;

/** The service's answer for an address that has no account yet. */
export const FREE_ADDRESS_ANSWER = "No Registered";

/** The address as the check sends it: no white space anywhere. */
export function cleanEmail(text: string): string {
  return text.trim().replace(/\s/g, "");
}

/** What the check says before asking the service: an error key, or `null` to go on. */
export function localEmailError(cleaned: string): string | null {
  if (cleaned === "") return EMAIL_MESSAGES.empty;
  if (!validateEmail(cleaned)) return EMAIL_MESSAGES.invalid;
  return null;
}

/** What the service's answer means: an error key, or `null` when the address is free. */
export function availabilityError(answer: unknown): string | null {
  return answer === FREE_ADDRESS_ANSWER ? null : EMAIL_MESSAGES.inUse;
}
