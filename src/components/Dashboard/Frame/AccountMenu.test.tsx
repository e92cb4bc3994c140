import { render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, expect, it, vi } from "vitest";

import {
  ME,
  providers,
  signIn,
  team,
  workspaceClient,
} from "../../../hooks/testing/workspace-client";
import { FakeHost } from "../../../utils/host/testing/fake-host";
import { AccountMenu } from "./AccountMenu";

const FEEDBACK = "https://feedback.quorvia.test/requests";

afterEach(() => {
  vi.unstubAllEnvs();
  vi.unstubAllGlobals();
  vi.restoreAllMocks();
  document.cookie = "user=; max-age=0; path=/";
});

async function chooseFeedback() {
  signIn();
  const { client } = workspaceClient({
    user: ME,
    team: team("cccccccccccccccccccccc01", "Ada's team"),
    teams: [],
  });
  const Providers = providers(client);
  render(
    <Providers>
      <AccountMenu />
    </Providers>,
  );
  const user = userEvent.setup();
  (await screen.findByRole("button", { name: "Profile" })).focus();
  await user.keyboard("{Enter}");
  await user.click(screen.getByRole("menuitem", { name: "Feedback" }));
}

it.each([
  ["in a browser: a new tab with no handle back", false],
  ["inside the host: the system browser", true],
])("Feedback opens the feature-request page %s", async (_name, inHost) => {
  vi.stubEnv("VITE_FEEDBACK_URL", FEEDBACK);
  const host = new FakeHost();
  if (inHost) vi.stubGlobal("__QUORVIA_INTERNALS__", host.internals);
  const open = vi.spyOn(window, "open").mockReturnValue(null);

  await chooseFeedback();

  expect(open.mock.calls).toEqual(inHost ? [] : [[FEEDBACK, "_blank", "noopener,noreferrer"]]);
  expect(host.calls).toEqual(
    inHost ? [{ command: "plugin:opener|open_url", args: { url: FEEDBACK } }] : [],
  );
});

it("leaves out Feedback and Live Support when the deployment configures neither", async () => {
  vi.stubEnv("VITE_FEEDBACK_URL", "");
  signIn();
  const { client } = workspaceClient({
    user: ME,
    team: team("cccccccccccccccccccccc01", "Ada's team"),
    teams: [],
  });
  const Providers = providers(client);
  render(
    <Providers>
      <AccountMenu />
    </Providers>,
  );
  const user = userEvent.setup();
  (await screen.findByRole("button", { name: "Profile" })).focus();
  await user.keyboard("{Enter}");
  const entries = screen.getAllByRole("menuitem").map((item) => item.textContent);
  expect(entries).toEqual(["Preferences", "Language", "Logout"]);
});
