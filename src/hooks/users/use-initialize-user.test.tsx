import { render, waitFor } from "@testing-library/react";
import { StrictMode } from "react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";

import { useDashboardStore } from "../../components/stores";
import { clearTrackedEvents, getTrackedEvents } from "../../utils/analytics";
import { ME, providers, signIn, team, workspaceClient } from "../testing/workspace-client";
import {
  resetInitializeUserGuard,
  useInitializeUser,
  type InitializeUserEffects,
} from "./use-initialize-user";

function Probe({ effects }: { effects: InitializeUserEffects }) {
  useInitializeUser(effects);
  return null;
}

beforeEach(() => {
  signIn();
  resetInitializeUserGuard();
  clearTrackedEvents();
  useDashboardStore.getState().setModal();
});
afterEach(() => {
  document.cookie = "user=; max-age=0; path=/";
});

const eventNames = () => getTrackedEvents().map((event) => event.name);

describe("useInitializeUser", () => {
  it("runs once per page under StrictMode, even when mounted twice", async () => {
    const { client, names } = workspaceClient({
      user: ME,
      team: team("cccccccccccccccccccccc01", "Ada's team"),
      teams: [],
    });
    const effects = {
      readPushToken: vi.fn(async () => "push-token-1"),
      loadPage: vi.fn(),
    };
    const Providers = providers(client);
    render(
      <StrictMode>
        <Providers>
          <Probe effects={effects} />
          <Probe effects={effects} />
        </Providers>
      </StrictMode>,
    );

    await waitFor(() => expect(names()).toContain("SetIdbrowser"));
    expect(effects.readPushToken).toHaveBeenCalledTimes(1);
    expect(names().filter((name) => name === "SetIdbrowser")).toHaveLength(1);
    expect(eventNames().filter((name) => name === "auth_login_successful")).toHaveLength(1);
    // The tests run on a development origin, which never moves to a team's address.
    expect(effects.loadPage).not.toHaveBeenCalled();
  });

  it("welcomes a first session and skips push registration without a token", async () => {
    const { client, names } = workspaceClient({
      user: { ...ME, logged: false, login: "google" },
      team: team("cccccccccccccccccccccc01", "Ada's team"),
      teams: [],
    });
    const Providers = providers(client);
    render(
      <Providers>
        <Probe effects={{ readPushToken: async () => null, loadPage: vi.fn() }} />
      </Providers>,
    );

    await waitFor(() => expect(useDashboardStore.getState().modal?.type).toBe("welcomeuser"));
    expect(eventNames()).toContain("auth_signup_completed");
    expect(eventNames()).not.toContain("auth_login_successful");
    expect(names()).not.toContain("SetIdbrowser");
  });
});
