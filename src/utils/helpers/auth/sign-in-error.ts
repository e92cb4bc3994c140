/** Where a refused sign-in shows its message, and which message (a translation key). */
export interface SignInError {
  field: "email" | "password";
  message: string;
}

/**
 * Reads the service's first error: an unknown address is told under the e-mail; anything else
 * (a wrong password, an unconfirmed address, too many attempts) under the password.
 */
export function signInError(firstMessage: string | undefined): SignInError {
  if (firstMessage?.includes("No such user found")) {
    return { field: "email", message: "auth.errors.invalid_email" };
  }
  return { field: "password", message: "auth.errors.invalid_password" };
}
