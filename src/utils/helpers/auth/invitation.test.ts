import { describe, expect, it } from "vitest";
import { confirmationError } from "./password-confirmation";
import { registerAddress } from "./invitation";

describe("registerAddress", () => {
  it.each([
    ["p1", "u9", "", "/signup/user/p/p1/u9"],
    ["p1", undefined, "", "/signup/user/p/p1"],
    ["p1", "undefined", "", "/signup/user/p/p1"],
    ["p1", "u9", "?ref=42&utm=x", "/signup/user/p/p1/u9?promotion=42"],
    ["p1", "u9", "?promotion=7&ref=42", "/signup/user/p/p1/u9?promotion=7"],
    [undefined, undefined, "?ref=3", "/signup/user?promotion=3"],
    ["p/../x", undefined, "", "/signup/user/p/p%2F..%2Fx"],
  ])("project %j, inviter %j, query %j → %s", (project, invited, search, address) => {
    expect(registerAddress(project, invited, search)).toBe(address);
  });
});

describe("confirmationError", () => {
  it.each([
    ["secret", "", "auth.errors.confirmation_empty"],
    ["secret", "Secret", "auth.errors.passwords_differ"],
    ["secret", "secret", null],
  ])("%j confirmed by %j gives %j", (password, confirmation, key) => {
    expect(confirmationError(password, confirmation)).toBe(key);
  });
});
