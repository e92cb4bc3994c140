import { describe, expect, it } from "vitest";
import { buildTeamRecord, buildUserRecord, type BrowserFacts } from "./statsig-user";

const facts: BrowserFacts = {
  userAgent: "Mozilla/5.0 Test",
  language: "pt-BR",
  languages: ["pt-BR", "en"],
  standalone: false,
  timeZone: "America/Sao_Paulo",
  screenWidth: 1600,
  screenHeight: 900,
  platform: "Linux x86_64",
};

const user = {
  id: "64b000000000000000000001",
  email: "ada@quorvia.invalid",
  firstname: "Ada",
  lastname: "Lovelace",
  login: "google",
  profileImg: "https://files.invalid/ada.png",
  language: "pt",
  deviceId: "device-1",
  settings: [
    { name: "darkmode", active: true },
    { name: "desktop", active: false },
  ],
};

describe("the feature-flag user record", () => {
  it("carries the user, the browser's facts and one entry per setting", () => {
    expect(buildUserRecord(user, facts, "2.3.0")).toEqual({
      userID: user.id,
      email: user.email,
      userAgent: "Mozilla/5.0 Test",
      locale: "pt-BR",
      country: "BR",
      appVersion: "2.3.0",
      custom: {
        displayMode: "browser",
        timezone: "America/Sao_Paulo",
        screenResolution: "1600x900",
        platform: "Linux x86_64",
        id: user.id,
        email: user.email,
        firstname: "Ada",
        lastname: "Lovelace",
        login: "google",
        profileImg: "https://files.invalid/ada.png",
        language: "pt",
        deviceId: "device-1",
        setting_darkmode: true,
        setting_desktop: false,
      },
    });
  });

  it.each([
    { language: "de", languages: ["de"], locale: "de", country: undefined },
    { language: "", languages: ["ja-JP", "en"], locale: "ja-JP", country: undefined },
    { language: "zh-Hant-TW", languages: [], locale: "zh-Hant-TW", country: "Hant-TW" },
  ])("reads locale $locale and country $country from $language", (browser) => {
    const record = buildUserRecord(user, { ...facts, ...browser }, "1.0.0");
    expect(record.locale).toBe(browser.locale);
    expect(record.country).toBe(browser.country);
  });

  it("sends an empty user at sign-out, in standalone mode too", () => {
    const record = buildUserRecord(null, { ...facts, standalone: true }, "1.0.0");
    expect(record.userID).toBeUndefined();
    expect(record.email).toBeUndefined();
    expect(record.custom).toEqual({
      displayMode: "standalone",
      timezone: "America/Sao_Paulo",
      screenResolution: "1600x900",
      platform: "Linux x86_64",
    });
  });

  it("describes the current team, the number of teams and of the team's members", () => {
    const team = { id: "team-1", users: [{}, {}, {}] };
    const record = buildTeamRecord(team, [team, { id: "team-2" }], user, facts, "1.0.0");
    expect(record.userID).toBe(user.id);
    expect(record.custom).toMatchObject({
      currentTeamId: "team-1",
      numberOfTeams: 2,
      numberOfUsers: 3,
    });
    expect(buildTeamRecord(null, [], user, facts, "1.0.0").custom).toMatchObject({
      numberOfTeams: 0,
      numberOfUsers: 0,
    });
  });
});
