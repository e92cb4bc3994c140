import { act, render, screen, waitFor, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterAll, afterEach, beforeAll, describe, expect, it, vi } from "vitest";

import { useDashboardStore } from "../components/stores";
import { ME, providers, signIn, team, workspaceClient } from "../hooks/testing/workspace-client";
import type { Project, User } from "../js/types";
import { i18n, LANGUAGES } from "../utils/i18n";
import { markTranslations, unmarkedTexts } from "../utils/i18n/testing/marked-texts";
import { ErrorFallback } from "../utils/startup/ErrorFallback";
import { AppRoutes } from "./AppRoutes";

const PHONE = "Mozilla/5.0 (iPhone; CPU iPhone OS 17_0 like Mac OS X)";
// Each view is a lazy chunk, transformed on its first import; a busy machine needs a while.
const LOADED = { timeout: 8_000 };

const BEA: User = {
  ...ME,
  id: "aaaaaaaaaaaaaaaaaaaaaab2",
  email: "bea@quorvia.test",
  firstname: "Bea",
  lastname: "Member",
  profileImg: "https://cdn.quorvia.test/bea.png",
};
const PROJECT: Project = {
  __typename: "Project",
  id: "ffffffffffffffffffffff01",
  name: "Launch plan",
  logo: null,
  color: null,
  position: 1,
  updated: null,
  unread: 0,
  lastMessage: null,
  createdAt: "2026-01-01T00:00:00.000Z",
  isPersonal: false,
  users: [ME, BEA].map((member) => ({ ...member, isAuth: true })),
};
const TEAM = team("cccccccccccccccccccccc01", "Ada's team", [ME, BEA]);

/**
 * What the screens show as the records have it, and the language names, which each language
 * writes in its own words in every table.
 */
const DATA = [
  "Ada Lovelace",
  "Ada",
  "Bea Member",
  "Bea",
  ME.email!,
  BEA.email!,
  TEAM.name!,
  PROJECT.name!,
  // The marks of a person or a project without a picture: the first letter of the name.
  "A",
  "B",
  "L",
  `.${window.location.hostname}`,
  ...LANGUAGES.map((language) => language.name),
];

const t = (key: string, options?: Record<string, unknown>) => i18n.t(key, options);

let unmark: () => void;
beforeAll(() => {
  unmark = markTranslations(i18n);
});
afterAll(() => unmark());
afterEach(() => {
  document.cookie = "user=; max-age=0; path=/";
  useDashboardStore.setState({ slidebar: undefined, modal: undefined });
  vi.restoreAllMocks();
});

function visit(path: string, { signedIn = false, phone = false } = {}) {
  if (signedIn) signIn();
  if (phone) vi.spyOn(navigator, "userAgent", "get").mockReturnValue(PHONE);
  const { client } = workspaceClient(
    { user: ME, team: TEAM, teams: [TEAM, team("cccccccccccccccccccccc02", "Ada's team")] },
    {
      GetProjects: () => ({ getProjects: [PROJECT] }),
      GetUsers: () => ({ getUsers: PROJECT.users }),
      GetProjectBasic: () => ({
        getProjectBasic: {
          __typename: "Project",
          id: PROJECT.id,
          name: PROJECT.name,
          logo: null,
          color: null,
        },
      }),
      ForgotPassword: () => ({ forgotPassword: true }),
    },
  );
  const Providers = providers(client, path);
  render(
    <Providers>
      <AppRoutes />
    </Providers>,
  );
  return userEvent.setup();
}

/** Fails with every text on the page that did not come from the tables. */
function expectOnlyTranslatedTexts() {
  expect(unmarkedTexts(document.body, DATA)).toEqual([]);
}

// Several screens and dialogs per case, each drawn and walked in full: slow on a busy machine.
describe("every text of the landed screens comes from the tables", { timeout: 30_000 }, () => {
  it.each([
    ["/signin", "heading", "auth.signin.title"],
    ["/signup/user/", "heading", "auth.signup.title"],
    ["/signup/forgot", "heading", "auth.forgot.title"],
    ["/signup/recover?email=ada%40quorvia.test&token=t0k", "heading", "auth.recover.title"],
    ["/signup/verify", "heading", "auth.verify.invalid_link"],
    ["/signup/finish", "heading", "auth.finish.title"],
    ["/signup/invite/ffffffffffffffffffffff01", "button", "auth.invite.submit"],
  ])("on %s", async (path, role, key) => {
    visit(path);
    await screen.findByRole(role, { name: t(key) }, LOADED);
    expectOnlyTranslatedTexts();
  });

  it("on the phone's page that opens the app", async () => {
    visit("/redirect", { phone: true });
    await screen.findByRole("heading", { name: t("auth.redirect.mobile_title") }, LOADED);
    expectOnlyTranslatedTexts();
  });

  it("in the sign-in form's errors and the sent recovery mail", async () => {
    const user = visit("/signup/forgot");
    const email = await screen.findByRole("textbox", { name: t("auth.fields.email") }, LOADED);
    await user.type(email, "ada@quorvia.test{Enter}");
    await screen.findByRole("heading", { name: t("auth.forgot.sent_title") }, LOADED);
    expectOnlyTranslatedTexts();
  });

  it("in the dashboard frame, its menus and the calendar panel", async () => {
    const user = visit("/overview", { signedIn: true });
    await screen.findByRole("heading", { name: t("areas.meets") }, LOADED);
    const invite = await screen.findByRole("button", { name: t("invite.to_team") });
    await waitFor(() => expect((invite as HTMLButtonElement).disabled).toBe(false));
    expectOnlyTranslatedTexts();

    await user.click(screen.getByRole("button", { name: t("dashboard.calendar") }));
    await screen.findByRole("region", { name: t("dashboard.calendar") }, LOADED);
    expectOnlyTranslatedTexts();

    await user.click(screen.getByRole("button", { name: t("team.switcher") }));
    await screen.findByRole("menuitem", { name: t("team.create_new") });
    expectOnlyTranslatedTexts();
    await user.keyboard("{Escape}");

    (await screen.findByRole("button", { name: t("account.profile") })).focus();
    await user.keyboard("{Enter}");
    await user.click(await screen.findByRole("menuitem", { name: t("account.language") }));
    await screen.findByRole("menuitem", { name: "Deutsch" });
    expectOnlyTranslatedTexts();
  });

  it("in the invite dialogs and the team creation dialog", async () => {
    const user = visit(`/${PROJECT.id}/tasks`, { signedIn: true });
    await user.click(await screen.findByRole("button", { name: t("invite.to_space") }, LOADED));
    const space = await screen.findByRole("dialog", { name: t("invite.project_title") });
    await user.click(within(space).getByRole("button", { name: t("invite.add_user") }));
    expectOnlyTranslatedTexts();
    await user.keyboard("{Escape}");
    await user.keyboard("{Escape}");
    await waitFor(() => expect(screen.queryByRole("dialog")).toBeNull());

    act(() => useDashboardStore.getState().setModal("inviteTeam"));
    await screen.findByRole("dialog", { name: t("invite.team_title") });
    expectOnlyTranslatedTexts();
    await user.keyboard("{Escape}");
    await waitFor(() => expect(screen.queryByRole("dialog")).toBeNull());

    await user.click(screen.getByRole("button", { name: t("team.switcher") }));
    await user.click(await screen.findByRole("menuitem", { name: t("team.create_new") }));
    await screen.findByRole("dialog", { name: t("team.create_title") });
    expectOnlyTranslatedTexts();
  });

  it("on the account page with its password and removal dialogs", async () => {
    const user = visit("/overview/profile", { signedIn: true });
    await screen.findByRole("region", { name: t("profile.my_account") }, LOADED);
    expectOnlyTranslatedTexts();

    await user.click(screen.getByRole("button", { name: t("account_page.change_password") }));
    await screen.findByRole("dialog", { name: t("account_page.change_password") });
    await user.click(screen.getByRole("button", { name: t("account_page.update_password") }));
    await screen.findByText(t("account_page.current_password_required"));
    expectOnlyTranslatedTexts();
    await user.click(screen.getByRole("button", { name: t("account_page.cancel") }));
    await waitFor(() => expect(screen.queryByRole("dialog")).toBeNull());

    const removal = screen.getByRole("region", { name: t("account_page.remove_account") });
    await user.click(within(removal).getByRole("button"));
    await screen.findByRole("dialog", { name: t("account_page.remove_confirm_title") });
    expectOnlyTranslatedTexts();
  });

  it.each([
    ["team-settings", "profile.general"],
    ["notifications", "profile.notifications"],
    ["analytics", "profile.analytics"],
    ["agents", "profile.agents"],
    ["integrations", "profile.integrations"],
    ["reports", "profile.reports"],
  ])("on the profile page %s", async (page, title) => {
    visit(`/overview/profile/${page}`, { signedIn: true });
    await screen.findByRole("region", { name: t(title) }, LOADED);
    expectOnlyTranslatedTexts();
  });

  it("on the members page with its menu and a toast", async () => {
    const user = visit("/overview/profile/members", { signedIn: true });
    await screen.findByRole("region", { name: t("profile.members") }, LOADED);
    await user.click(
      await screen.findByRole("button", { name: t("members.actions", { name: "Ada Lovelace" }) }),
    );
    await user.click(await screen.findByRole("menuitem", { name: t("members.remove") }));
    await screen.findByText(t("members.cannot_remove_self"));
    expectOnlyTranslatedTexts();
  });

  it("on the error screen and its report dialog", async () => {
    render(<ErrorFallback error={new Error("x is undefined")} eventId="e1" onReset={() => {}} />);
    await userEvent.setup().click(screen.getByRole("button", { name: t("error_boundary.report") }));
    await screen.findByRole("dialog", { name: t("error_boundary.report_title") });
    expectOnlyTranslatedTexts();
  });
});
