/** The part of a refused sign-in's first service error the page reads. */
export interface RefusedSignIn {
  message?: string;
  code?: unknown;
}

/** How the sign-in page shows a refused sign-in. */
export type SignInError =
  /** A message under one field; `message` is a translation key. */
  | { kind: "field"; field: "email" | "password"; message: string }
  /** The service's own words under the password (too many attempts, and anything new). */
  | { kind: "service"; field: "password"; text: string }
  /** The password was right, but the address is not confirmed yet: the page offers the mail. */
  | { kind: "unconfirmed" };

export const EMAIL_UNCONFIRMED_CODE = "EMAIL_UNCONFIRMED";

/**
 * Reads the service's first error: an unknown address is told under the e-mail, a wrong
 * password under the password, an unconfirmed address as its own notice, and anything else in
 * the service's words under the password.
 */
export function signInError({ message, code }: RefusedSignIn): SignInError {
  if (code === EMAIL_UNCONFIRMED_CODE || message?.includes("Confirm your e-mail address first")) {
    return { kind: "unconfirmed" };
  }
  if (message?.includes("No such user found")) {
    return { kind: "field", field: "email", message: "auth.errors.invalid_email" };
  }
  if (!message || message.includes("Wrong password")) {
    return { kind: "field", field: "password", message: "auth.errors.invalid_password" };
  }
  return { kind: "service", field: "password", text: message };
}
