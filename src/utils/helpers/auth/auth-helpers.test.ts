import { describe, expect, it } from "vitest";
import { i18n } from "../../i18n";
import { signInError } from "./sign-in-error";
import { verificationFailure } from "./verification-outcome";

describe("signInError", () => {
  it.each([
    ["No such user found", "email", "Invalid email"],
    ["Error: No such user found for ada@x.test", "email", "Invalid email"],
    ["Wrong password", "password", "Invalid password"],
    ["Confirm your e-mail address first", "password", "Invalid password"],
    ["No such user", "password", "Invalid password"],
    [undefined, "password", "Invalid password"],
  ])("shows %j under the %s field as %j", (message, field, text) => {
    const error = signInError(message);
    expect(error.field).toBe(field);
    expect(i18n.t(error.message)).toBe(text);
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
