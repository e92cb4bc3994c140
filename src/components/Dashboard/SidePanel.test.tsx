import { render, screen, waitFor } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, beforeEach, describe, expect, it } from "vitest";

import { ME, providers, signIn, team, workspaceClient } from "../../hooks/testing/workspace-client";
import { useDashboardStore } from "../stores";
import { TopBar } from "./Frame/TopBar";
import { SidePanel } from "./SidePanel";

// The panel is a lazy chunk, transformed on its first import; a busy machine needs a while.
const LOADED = { timeout: 4_000 };

function renderFrame() {
  const { client } = workspaceClient(
    { user: ME, team: team("cccccccccccccccccccccc01", "Ada's team"), teams: [] },
    { GetProjects: () => ({ getProjects: [] }) },
  );
  const Providers = providers(client);
  render(
    <Providers>
      <TopBar />
      <SidePanel />
    </Providers>,
  );
}

const panel = () => screen.queryByRole("region", { name: "Calendar" });

beforeEach(() => {
  signIn();
  useDashboardStore.setState({ slidebar: undefined });
});
afterEach(() => {
  document.cookie = "user=; max-age=0; path=/";
});

describe("the calendar panel", () => {
  // First in the file: the panel's chunk, once loaded, stays loaded for the tests after it.
  it("shows a skeleton while its code loads, then its frame without entries", async () => {
    useDashboardStore.getState().setSlidebar("calendar");
    renderFrame();
    expect(screen.getByRole("status", { name: "Loading" })).toBeTruthy();
    const shown = await screen.findByRole("region", { name: "Calendar" }, LOADED);
    expect(shown.textContent).toBe("Calendar");
  });

  it.each([
    [
      "its Close action",
      () => userEvent.setup().click(screen.getByRole("button", { name: "Close" })),
    ],
    ["Escape", () => userEvent.setup().keyboard("{Escape}")],
  ])("closes with %s", async (_way, close) => {
    useDashboardStore.getState().setSlidebar("calendar");
    renderFrame();
    await screen.findByRole("region", { name: "Calendar" }, LOADED);
    await close();
    expect(useDashboardStore.getState().slidebar).toBeUndefined();
    expect(panel()).toBeNull();
  });

  it("opens and closes from the top bar's calendar button", async () => {
    renderFrame();
    const user = userEvent.setup();
    const button = await screen.findByRole("button", { name: "Calendar" }, LOADED);
    expect(button.getAttribute("aria-pressed")).toBe("false");

    await user.click(button);
    expect(await screen.findByRole("region", { name: "Calendar" }, LOADED)).toBeTruthy();
    expect(button.getAttribute("aria-pressed")).toBe("true");

    await user.click(button);
    await waitFor(() => expect(panel()).toBeNull());
    expect(useDashboardStore.getState().slidebar).toBeUndefined();
  });
});
