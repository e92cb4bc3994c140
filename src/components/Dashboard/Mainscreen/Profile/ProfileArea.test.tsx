import { render, screen, within } from "@testing-library/react";
import { Route, Routes } from "react-router";
import { afterEach, beforeEach, describe, expect, it } from "vitest";

import {
  ME,
  providers,
  signIn,
  team,
  workspaceClient,
} from "../../../../hooks/testing/workspace-client";
import ProfileArea from "./ProfileArea";

// Each page is a lazy chunk, transformed on its first import; a busy machine needs a while.
const LOADED = { timeout: 4_000 };

function renderAt(path: string) {
  const { client } = workspaceClient({
    user: ME,
    team: team("cccccccccccccccccccccc01", "Ada's team"),
    teams: [],
  });
  const Providers = providers(client, path);
  render(
    <Providers>
      <Routes>
        <Route path="/:project/:category?/:id?" element={<ProfileArea />} />
      </Routes>
    </Providers>,
  );
}

const navigation = () => screen.getByRole("navigation", { name: "Profile" });

beforeEach(() => signIn());
afterEach(() => {
  document.cookie = "user=; max-age=0; path=/";
});

describe("ProfileArea", () => {
  // First in the file: a page, once loaded, stays loaded for the tests after it.
  it("loads a page on first use, showing the page skeleton meanwhile", async () => {
    renderAt("/overview/profile/integrations");
    expect(screen.getByRole("status", { name: "Loading" })).toBeTruthy();
    expect(screen.queryByRole("heading", { name: "Integrations" })).toBeNull();
    expect(await screen.findByRole("heading", { name: "Integrations" }, LOADED)).toBeTruthy();
    expect(screen.queryByRole("status", { name: "Loading" })).toBeNull();
  });

  it.each([
    ["/overview/profile/notifications", "Notifications", "Notifications"],
    ["/overview/profile/analytics", "Analytics", "Analytics"],
    ["/overview/profile/reports", "Reports AI", "Reports AI"],
    ["/overview/profile/agents", "Agents", "Agents"],
    ["/overview/profile/integrations", "Integrations", "Integrations"],
  ])("%s shows the page %j, its entry marked current", async (path, heading, entry) => {
    renderAt(path);
    const page = await screen.findByRole("region", { name: heading }, LOADED);
    // The pages still to be built show their title and nothing that pretends to be content.
    expect(page.textContent).toBe(heading);
    const current = within(navigation()).getByRole("link", { current: "page" });
    expect(current.textContent).toBe(entry);
  });

  it.each([
    ["/overview/profile", "My Account", "My Account", "First Name"],
    ["/overview/profile/team-settings", "General", "General", "Custom URL"],
    ["/overview/profile/members", "Members", "Members", "Invite User"],
  ])("%s shows the page %j, its entry marked current", async (path, heading, entry, control) => {
    renderAt(path);
    const page = await screen.findByRole("region", { name: heading }, LOADED);
    expect(await within(page).findByText(control, {}, LOADED)).toBeTruthy();
    const current = within(navigation()).getByRole("link", { current: "page" });
    expect(current.textContent).toBe(entry);
  });

  it.each(["settings", "constructor", "TEAM-SETTINGS"])(
    "an unknown page %j shows the navigation beside an empty page",
    (id) => {
      renderAt(`/overview/profile/${id}`);
      expect(navigation()).toBeTruthy();
      expect(document.querySelector(".profile-area__page")?.childElementCount).toBe(0);
      expect(within(navigation()).queryByRole("link", { current: "page" })).toBeNull();
    },
  );

  it.each([
    [
      "/overview/profile/members",
      [
        ["My Account", "/overview/profile"],
        ["Notifications", "/overview/profile/notifications"],
        ["Analytics", "/overview/profile/analytics"],
        ["General", "/overview/profile/team-settings"],
        ["Agents", "/overview/profile/agents"],
        ["Members", "/overview/profile/members"],
        ["Integrations", "/overview/profile/integrations"],
        ["Reports AI", "/overview/profile/reports"],
      ],
    ],
    [
      "/ffffffffffffffffffffff01/profile",
      [
        ["My Account", "/ffffffffffffffffffffff01/profile"],
        ["Notifications", "/ffffffffffffffffffffff01/profile/notifications"],
        ["Analytics", "/ffffffffffffffffffffff01/profile/analytics"],
        ["General", "/ffffffffffffffffffffff01/profile/team-settings"],
        ["Agents", "/ffffffffffffffffffffff01/profile/agents"],
        ["Members", "/ffffffffffffffffffffff01/profile/members"],
        ["Integrations", "/ffffffffffffffffffffff01/profile/integrations"],
        ["Reports AI", "/ffffffffffffffffffffff01/profile/reports"],
      ],
    ],
  ])("on %s the entries lead to their pages in the same project", (path, entries) => {
    renderAt(path);
    const links = within(navigation()).getAllByRole("link");
    expect(links.map((link) => [link.textContent, link.getAttribute("href")])).toEqual(entries);
    expect(within(navigation()).getByText("Team")).toBeTruthy();
  });

  it("opens a page from its entry", async () => {
    renderAt("/overview/profile");
    await screen.findByRole("region", { name: "My Account" }, LOADED);
    within(navigation()).getByRole("link", { name: "Agents" }).click();
    expect(await screen.findByRole("region", { name: "Agents" }, LOADED)).toBeTruthy();
  });
});
