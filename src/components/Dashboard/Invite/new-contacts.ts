// The "Invite Someone New" list of the project invite dialog: addresses typed by the member,
// each merged with the public record of the account it belongs to, when there is one.
import { validateEmail } from "../../../utils/helpers/auth/validate-email";

export interface NewContact {
  email: string;
  id?: string;
  firstname?: string;
  lastname?: string;
  profileImg?: string | null;
}

/** Answers of the address check that mean nobody has an account at that address yet. */
export const NEW_PERSON_ANSWERS: readonly string[] = [
  "No Registered",
  "Pending Registration",
  "Pending Authentication",
];

/** Translation keys of the reasons an address is refused. */
export type NewContactError =
  | "invite.email_already_added"
  | "invite.email_invalid"
  | "invite.email_required"
  | "invite.email_check_failed";

export type AddContactResult =
  { ok: true; contacts: NewContact[] } | { ok: false; error: NewContactError };

/** Only the public fields of an account's record are taken from the check's answer. */
function publicFields(answer: string): Omit<NewContact, "email"> {
  let parsed: unknown;
  try {
    parsed = JSON.parse(answer);
  } catch {
    console.warn("[Invite] Unexpected answer of the address check:", answer);
    return {};
  }
  if (!parsed || typeof parsed !== "object") return {};
  const record = parsed as Record<string, unknown>;
  const text = (key: string) => (typeof record[key] === "string" ? record[key] : undefined);
  return {
    id: text("id"),
    firstname: text("firstname"),
    lastname: text("lastname"),
    profileImg: text("profileImg") ?? null,
  };
}

/**
 * Adds the typed address to the new contacts, or says why not. `checkEmail` asks the service
 * who owns the address; it is only asked for a well-formed address that is not listed yet.
 */
export async function addNewContact(
  contacts: readonly NewContact[],
  typed: string,
  checkEmail: (email: string) => Promise<string>,
): Promise<AddContactResult> {
  const email = typed.trim();
  if (email === "") return { ok: false, error: "invite.email_required" };
  const known = (entry: NewContact) => entry.email.toLowerCase() === email.toLowerCase();
  if (contacts.some(known)) return { ok: false, error: "invite.email_already_added" };
  if (!validateEmail(email)) return { ok: false, error: "invite.email_invalid" };

  let answer: string;
  try {
    answer = await checkEmail(email);
  } catch (error) {
    console.error("[Invite] Error checking email:", error);
    return { ok: false, error: "invite.email_check_failed" };
  }
  const contact: NewContact = NEW_PERSON_ANSWERS.includes(answer)
    ? { email }
    : { ...publicFields(answer), email };
  return { ok: true, contacts: [...contacts, contact] };
}
