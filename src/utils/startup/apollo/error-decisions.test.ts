import { describe, expect, it } from "vitest";
import {
  decideGraphQLErrors,
  decideNetworkError,
  isExpiryMessage,
  type TransportError,
} from "./error-decisions";

const error = (message: string, rootField?: string): TransportError => ({
  message,
  path: rootField ? [rootField] : undefined,
});

describe("isExpiryMessage", () => {
  it.each([
    ["No access token", true],
    ["Token expired or invalid", true],
    ["jwt expired", true],
    ["JWT expired", true],
    ["Your token has expired", true],
    ["TOKEN EXPIRED", true],
    ["Expired Token presented", true],
    ["Jwt Expired", false],
    ["token is invalid", false],
    ["Project not found", false],
  ])("%j: %s", (message, expected) => {
    expect(isExpiryMessage(message)).toBe(expected);
  });
});

describe("decideGraphQLErrors", () => {
  it.each([
    ["a lost session", [error("No access token")], {}, { toasts: [], action: "signin" }],
    ["an expired session", [error("jwt expired")], {}, { toasts: [], action: "refresh" }],
    [
      "an expired session after a refresh",
      [error("jwt expired"), error("Other")],
      { didRefresh: true },
      { toasts: [], action: "none" },
    ],
    [
      "expiry before a lost session",
      [error("Token expired or invalid"), error("No access token")],
      {},
      { toasts: [], action: "refresh" },
    ],
    [
      "a lost session before expiry",
      [error("No access token"), error("Token expired or invalid")],
      {},
      { toasts: [], action: "signin" },
    ],
    ["two plain errors", [error("A"), error("B")], {}, { toasts: ["A", "B"], action: "none" }],
    [
      "a plain error before expiry",
      [error("A"), error("jwt expired")],
      {},
      { toasts: ["A"], action: "refresh" },
    ],
    ["lastViewed", [error("boom", "lastViewed")], {}, { toasts: [], action: "retry" }],
    ["getMessages", [error("boom", "getMessages")], {}, { toasts: [], action: "retry" }],
    ["getFolder", [error("boom", "getFolder")], {}, { toasts: [], action: "retry" }],
    ["getTask, Wrong Task", [error("Wrong Task", "getTask")], {}, { toasts: [], action: "retry" }],
    [
      "getTask, non-nullable",
      [error("Cannot return null for non-nullable field", "getTask")],
      {},
      { toasts: [], action: "retry" },
    ],
    [
      "getTask, another message",
      [error("Forbidden", "getTask")],
      {},
      { toasts: ["Forbidden"], action: "none" },
    ],
    [
      "a transient error already retried",
      [error("boom", "getFolder"), error("After")],
      { didRetryOnce: true },
      { toasts: [], action: "none" },
    ],
    [
      "a feature the service does not offer yet",
      [
        { message: "getTasks is not available yet", extensions: { code: "NOT_AVAILABLE" } },
        error("B"),
      ],
      {},
      { toasts: ["B"], action: "none" },
    ],
    [
      "a transient field nested below another root",
      [{ message: "boom", path: ["getProject", "getFolder"] }],
      {},
      { toasts: ["boom"], action: "none" },
    ],
    [
      "errors the page shows itself",
      [error("Wrong password"), error("Too many attempts")],
      { pageShowsErrors: true },
      { toasts: [], action: "none" },
    ],
    [
      "an expired session of an operation whose page shows its errors",
      [error("jwt expired")],
      { pageShowsErrors: true },
      { toasts: [], action: "refresh" },
    ],
  ])("%s", (_case, errors, flags, expected) => {
    expect(decideGraphQLErrors(errors, flags)).toEqual(expected);
  });
});

describe("decideNetworkError", () => {
  it.each([
    ["No access token", {}, "signin"],
    ["jwt expired", {}, "refresh"],
    ["jwt expired", { didRefresh: true }, "none"],
    ["Failed to fetch", {}, "none"],
  ])("%j with %j: %s, no toast", (message, flags, action) => {
    expect(decideNetworkError(message, flags)).toEqual({ toasts: [], action });
  });
});
