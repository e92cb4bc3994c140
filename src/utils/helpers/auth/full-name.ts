/** Each word with a capital first letter and the rest in lower case; spaces stay as typed. */
export function capitalizeFullName(typed: string): string {
  return typed
    .split(" ")
    .map((word) => word.charAt(0).toUpperCase() + word.slice(1).toLowerCase())
    .join(" ");
}

export interface NameParts {
  firstname: string;
  lastname: string;
}

/**
 * Splits a full name at single spaces: the first word is the first name, the rest (joined by
 * single spaces, so a doubled space keeps its empty word) the last name. The service wants a
 * last name, so one word gives a single space.
 */
export function splitFullName(fullName: string): NameParts {
  const [firstname, ...rest] = fullName.trim().split(" ");
  return { firstname, lastname: rest.length > 0 ? rest.join(" ") : " " };
}
