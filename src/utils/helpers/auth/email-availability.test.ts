import { describe, expect, it } from "vitest";
import { i18n } from "../../i18n";
import { availabilityError, cleanEmail, localEmailError } from "./email-availability";

const english = (key: string | null) => (key === null ? null : i18n.t(key));

describe("the availability check", () => {
  it.each([
    ["  ada@quorvia.test  ", "ada@quorvia.test"],
    ["ada @quorvia. test", "ada@quorvia.test"],
    ["\tada@quorvia.test\n", "ada@quorvia.test"],
    ["   ", ""],
  ])("cleans %j to %j", (typed, cleaned) => {
    expect(cleanEmail(typed)).toBe(cleaned);
  });

  it.each([
    ["", "Email cannot be empty"],
    ["ada@", "Email invalid"],
    ["ada@quorvia.test", null],
  ])("checks %j locally: %j", (cleaned, message) => {
    expect(english(localEmailError(cleaned))).toBe(message);
  });

  it.each([
    ["No Registered", null],
    ["Pending Registration", "Email already in use"],
    ["Pending Authentication", "Email already in use"],
    ['{"id":"u1","firstname":"Ada"}', "Email already in use"],
    [null, "Email already in use"],
  ])("reads the answer %j as %j", (answer, message) => {
    expect(english(availabilityError(answer))).toBe(message);
  });
});
