import { afterEach, beforeEach, describe, expect, it } from "vitest";
import type { OutsideServicesConfig } from "../startup/config/outside-services";
import { buildGetStartedFlow, buildVirtualPageview, initializeAnalytics } from "./tag-manager";

const production: OutsideServicesConfig = {
  sentryDsn: "",
  statsigClientKey: "",
  gtmId: "GTM-TEST",
  crispWebsiteId: "",
  appVersion: "1.0.0",
  isDevelopment: false,
};

const tagManagerScripts = () => document.querySelectorAll('script[src*="gtm.js"]');

describe("initializeAnalytics", () => {
  beforeEach(() => {
    delete window.dataLayer;
    document.head.innerHTML = "";
  });
  afterEach(() => {
    delete window.dataLayer;
    document.head.innerHTML = "";
  });

  it.each([
    ["a development build", { ...production, isDevelopment: true }],
    ["no container id", { ...production, gtmId: "" }],
  ])("starts nothing in %s", async (_case, config) => {
    expect(await initializeAnalytics(config)).toBe(false);
    expect(tagManagerScripts()).toHaveLength(0);
    expect(window.dataLayer).toBeUndefined();
  });

  it("starts the tag manager once with the container and the data layer name", async () => {
    expect(await initializeAnalytics(production)).toBe(true);
    expect(await initializeAnalytics(production)).toBe(false);
    const scripts = tagManagerScripts();
    expect(scripts).toHaveLength(1);
    expect((scripts[0] as HTMLScriptElement).src).toBe(
      "https://www.googletagmanager.com/gtm.js?id=GTM-TEST&l=dataLayer",
    );
    expect(window.dataLayer?.filter((entry) => "gtm.start" in entry)).toHaveLength(1);
  });

  it("does not start it again on a page where it already runs", async () => {
    window.dataLayer = [{ "gtm.start": 1, event: "gtm.js" }];
    expect(await initializeAnalytics(production)).toBe(false);
    expect(tagManagerScripts()).toHaveLength(0);
  });
});

describe("data-layer events", () => {
  const user = { id: "u1", email: "test@example.com" };
  const hashed = "973dfe463ec85785f5f95af5ba3906eedb2d931c24e69824a89ea65dba4e813b";

  it("describes a page view with the customer and the hashed address", async () => {
    expect(
      await buildVirtualPageview({ virtualPath: "/overview", pageTitle: "Platform" }, user),
    ).toEqual({
      event: "virtualPageview",
      pageTitle: "Platform",
      virtualPath: "/overview",
      customerId: "u1",
      hashedEmail: hashed,
    });
  });

  it("describes a sign-up step with the team, counting no members without a team", async () => {
    const team = { id: "t1", users: [{}, {}], storage: 1024 };
    expect(
      await buildGetStartedFlow({ eventAction: "userConfirmed", eventLabel: "google" }, user, team),
    ).toEqual({
      event: "getStartedFlow",
      eventAction: "userConfirmed",
      eventLabel: "google",
      customerId: "u1",
      hashedEmail: hashed,
      teamInvitedCount: 2,
      teamId: "t1",
      teamStorage: 1024,
    });
    const withoutTeam = await buildGetStartedFlow(
      { eventAction: "userCreated", eventLabel: "password" },
      user,
      null,
    );
    expect(withoutTeam.teamInvitedCount).toBe(0);
  });
});
