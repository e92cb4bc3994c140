import { describe, expect, it } from "vitest";
import { validateEmail } from "./validate-email";

describe("validateEmail", () => {
  it.each([
    ["ada@quorvia.test", true],
    ["Ada.Lovelace@Example.COM", true],
    ["first.middle.last@sub.domain.org", true],
    ["a+tag@x-y.io", true],
    ['"quoted name"@example.com', true],
    ["user@[192.168.0.1]", true],
    ["", false],
    ["plain", false],
    ["no-at.example.com", false],
    ["two@@example.com", false],
    ["dot.@example.com", false],
    [".lead@example.com", false],
    ["double..dot@example.com", false],
    ["space in@example.com", false],
    ["a@b", false],
    ["a@b.c", false],
    ["a@example.c0m", false],
    ["a@exa_mple.com", false],
    ["<a>@example.com", false],
  ])("%j is valid: %s", (email, valid) => {
    expect(validateEmail(email)).toBe(valid);
  });
});
