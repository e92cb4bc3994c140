import { describe, expect, it } from "vitest";
import {
  buildOAuthState,
  oauthStartAddress,
  queryParamsObject,
  type OAuthStateInput,
} from "./oauth-state";
import { parsePromotion } from "./promotion";

function decode(state: string): unknown {
  const binary = atob(state);
  const bytes = Uint8Array.from(binary, (char) => char.charCodeAt(0));
  return JSON.parse(new TextDecoder().decode(bytes));
}

const base: OAuthStateInput = {
  redirectUri: "https://app.quorvia.example/redirect",
  platform: "desktop",
  queryParams: {},
};

describe("buildOAuthState", () => {
  it.each([
    [
      "a plain sign-in",
      base,
      {
        authType: "signin",
        redirectUri: "https://app.quorvia.example/redirect",
        platform: "desktop",
        queryParams: {},
      },
    ],
    [
      "an invitation with its inviter and referral",
      { ...base, project: "p1", invited: "u9", promotion: 42, queryParams: { ref: "42" } },
      {
        project: "p1",
        invited: "u9",
        promotion: 42,
        authType: "signin",
        redirectUri: "https://app.quorvia.example/redirect",
        platform: "desktop",
        queryParams: { ref: "42" },
      },
    ],
    [
      "a route whose inviter reads undefined",
      { ...base, project: "p1", invited: "undefined", platform: "ios" as const },
      {
        project: "p1",
        authType: "signin",
        redirectUri: "https://app.quorvia.example/redirect",
        platform: "ios",
        queryParams: {},
      },
    ],
    [
      "an account made by an invitation, with non-Latin query text",
      { ...base, updated: "u5", queryParams: { team: "Équipe 東京" } },
      {
        updated: "u5",
        authType: "signin",
        redirectUri: "https://app.quorvia.example/redirect",
        platform: "desktop",
        queryParams: { team: "Équipe 東京" },
      },
    ],
  ])("encodes %s", (_, input, expected) => {
    expect(decode(buildOAuthState(input))).toEqual(expected);
  });

  it("builds the start address with the state URL-encoded", () => {
    const address = oauthStartAddress("https://api.example/", "apple", "a+b/c==");
    expect(address).toBe("https://api.example/api/oauth/apple/start?state=a%2Bb%2Fc%3D%3D");
  });

  it("never hands the one-time token on", () => {
    expect(queryParamsObject("?token=t&ref=3&utm=x")).toEqual({ ref: "3", utm: "x" });
  });
});

describe("parsePromotion", () => {
  it.each([
    ["", undefined],
    ["?promotion=12", 12],
    ["?ref=7", 7],
    ["?promotion=12&ref=7", 12],
    ["?promotion=&ref=7", 7],
    ["?ref=abc", undefined],
    ["?ref=12abc", 12],
    ["?ref=-3", -3],
    ["?ref=99999999999", undefined],
  ])("reads %j as %j", (search, promotion) => {
    expect(parsePromotion(search)).toBe(promotion);
  });
});
