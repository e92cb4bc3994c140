import { render, screen } from "@testing-library/react";
import { describe, expect, it } from "vitest";
import { Input, SENSITIVE_SELECTOR } from "~/tindral";
import type { OutsideServicesConfig } from "./config/outside-services";
import { readOutsideServicesConfig } from "./config/outside-services";
import { createFeatureFlagClient, LocalFeatureFlagClient } from "./feature-flags";
import { rrwebReplayOptions, sentryReplayOptions } from "./replay-privacy";
import { initializeSentry, isMonitoringEnabled } from "./sentry";

const unconfigured: OutsideServicesConfig = {
  sentryDsn: "",
  statsigClientKey: "",
  gtmId: "",
  crispWebsiteId: "",
  appVersion: "1.0.0",
  isDevelopment: false,
};

describe("outside services", () => {
  it("have no keys in this build, and an app version of 1.0.0 by default", () => {
    expect(readOutsideServicesConfig({ DEV: false } as ImportMetaEnv)).toEqual(unconfigured);
  });

  it("leave error monitoring off without a project address or in development", () => {
    expect(initializeSentry(unconfigured)).toBe(false);
    expect(
      initializeSentry({
        ...unconfigured,
        sentryDsn: "https://k@o.invalid/1",
        isDevelopment: true,
      }),
    ).toBe(false);
    expect(isMonitoringEnabled()).toBe(false);
  });

  it("give a local feature-flag client without a key: closed gates, user kept", async () => {
    const client = await createFeatureFlagClient(unconfigured);
    expect(client).toBeInstanceOf(LocalFeatureFlagClient);
    expect(client.checkGate("exp_new_dashboard")).toBe(false);
    await client.updateUserAsync({ userID: "u1" });
    expect((client as LocalFeatureFlagClient).user).toEqual({ userID: "u1" });
  });
});

describe("session replay privacy", () => {
  it.each([
    ["a password field", <Input key="p" type="password" aria-label="Field" />],
    ["the API token field", <Input key="t" sensitive readOnly value="tok" aria-label="Field" />],
  ])("blocks and masks %s", (_name, field) => {
    render(field);
    const input = screen.getByLabelText("Field");
    expect(input.matches(SENSITIVE_SELECTOR)).toBe(true);
    expect(input.classList.contains(rrwebReplayOptions().blockClass)).toBe(true);
    expect(rrwebReplayOptions().maskInputFn("secret", input)).toBe("******");
    expect(sentryReplayOptions()).toMatchObject({
      block: [SENSITIVE_SELECTOR],
      mask: [SENSITIVE_SELECTOR],
    });
  });

  it("records an ordinary field as typed", () => {
    render(<Input aria-label="Title" />);
    const input = screen.getByLabelText("Title");
    expect(input.matches(SENSITIVE_SELECTOR)).toBe(false);
    expect(rrwebReplayOptions().maskInputFn("Roadmap", input)).toBe("Roadmap");
  });
});
