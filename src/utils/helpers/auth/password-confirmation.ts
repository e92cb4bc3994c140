/** The confirmation field's message key, or `null` when it repeats the password. */
export function confirmationError(password: string, confirmation: string): string | null {
  if (confirmation === "") return "auth.errors.confirmation_empty";
  if (confirmation !== password) return "auth.errors.passwords_differ";
  return null;
}
