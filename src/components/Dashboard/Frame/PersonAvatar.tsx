import { Avatar, type AvatarProps } from "~/tindral";

import type { User } from "../../../js/types";

// Users carry no colour of their own in the records the client reads, so the letter's
// background is picked by the id, the same on every screen. These are deep shades of the kit's
// fixed colours: the white letter reads at 4.5:1 or more on each.
const LETTER_COLOURS = ["var(--blue-strong)", "#8b3fa8", "#0a7f4f", "var(--red-strong)", "#9a5b00"];

export function letterColour(id: string | undefined): string {
  const sum = [...(id ?? "")].reduce((total, char) => total + char.charCodeAt(0), 0);
  return LETTER_COLOURS[sum % LETTER_COLOURS.length];
}

/** The first letter of the first name, "U" when there is none. */
export function initialOf(firstname: string | null | undefined): string {
  const letter = (firstname ?? "").trim().charAt(0);
  return letter === "" ? "U" : letter.toUpperCase();
}

/** The first letter of the first name, else of the e-mail address, else "U". */
export function memberInitial(person: Pick<User, "firstname" | "email">): string {
  const source = (person.firstname ?? "").trim() || (person.email ?? "").trim();
  return initialOf(source);
}

type PersonAvatarProps = Omit<AvatarProps, "children"> & {
  person: Pick<User, "id" | "firstname" | "lastname" | "profileImg">;
  /** The fallback's letter; the first name's by default. */
  letter?: string;
};

/** A member's picture, or the first letter of their first name on a colour. */
export function PersonAvatar({ person, letter, ...rest }: PersonAvatarProps) {
  const name = [person.firstname, person.lastname].filter(Boolean).join(" ");
  return (
    <Avatar {...rest}>
      {person.profileImg && <Avatar.Image src={person.profileImg} alt={name} />}
      <Avatar.Fallback
        className="person-avatar__letter"
        style={{ background: letterColour(person.id) }}
        aria-label={name || undefined}
      >
        {letter ?? initialOf(person.firstname)}
      </Avatar.Fallback>
    </Avatar>
  );
}
