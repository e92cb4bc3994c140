import { describe, expect, it } from "vitest";
import { i18n } from "../../i18n";
import { signInError } from "./sign-in-error";
import { verificationFailure } from "./verification-outcome";

describe("signInError", () => {
  it.each([
    ["No such user found", "email", "Invalid email"],
    ["Error: No such user found for ada@x.test", "email", "Invalid email"],
    ["Wrong password", "password", "Invalid password"],
    [undefined, "password", "Invalid password"],
  ])("shows %j under the %s field as %j", (message, field, text) => {
    const error = signInError({ message });
    expect(error).toMatchObject({ kind: "field", field });
    expect(error.kind === "field" && i18n.t(error.message)).toBe(text);
  });

  it.each([
    [{ message: "Confirm your e-mail address first" }],
    [{ message: "Not confirmed", code: "EMAIL_UNCONFIRMED" }],
  ])("reads %j as an unconfirmed address", (refused) => {
    expect(signInError(refused)).toEqual({ kind: "unconfirmed" });
  });

  it("keeps any other refusal in the service's words", () => {
    expect(signInError({ message: "Too many attempts. Try again in a few minutes." })).toEqual({
      kind: "service",
      field: "password",
      text: "Too many attempts. Try again in a few minutes.",
    });
  });
});

describe("verificationFailure", () => {
  it.each([
    ["Link used", "alreadyVerified"],
    ["No such user", "unknownUser"],
    ["No such user found", "unknownUser"],
    ["Link expired or invalid. Ask for a new one.", "resend"],
    ["Verification failed", "resend"],
  ] as const)("reads %j as %s", (text, outcome) => {
    expect(verificationFailure(text)).toBe(outcome);
  });
});
