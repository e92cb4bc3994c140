import type { Page } from "playwright-core";
import { describe, expect, it } from "vitest";
import { mailsTo, signUpInPage } from "./support/accounts";
import { PASSWORD, SLOW } from "./support/constants";
import { useWorkspace } from "./support/workspace";

describe("the signed-in workspace", () => {
  const workspace = useWorkspace("teams", { serviceArgs: ["--dev-mail"], browsers: 1 });

  /** A fresh person signed up in a fresh page, on the overview of their first team. */
  async function signedInPage(email: string, firstname = "Ada") {
    const page = await workspace.browser.context.newPage();
    await page.goto(`${workspace.service.url}/signin`);
    await signUpInPage(page, email, PASSWORD, firstname);
    await page.goto(`${workspace.service.url}/overview`);
    await expect.poll(() => switcher(page).isVisible(), SLOW).toBe(true);
    return page;
  }

  // The sidebar's switcher; the profile area's navigation has one of its own.
  const switcher = (page: Page) =>
    page.locator(".dashboard-sidebar").getByRole("button", { name: "Switch team" });
  const accountMenu = (page: Page) => page.getByRole("button", { name: "Profile" });

  /** The names of the teams the switcher lists, in order. */
  async function listedTeams(page: Page) {
    await switcher(page).click();
    const menu = page.getByRole("menu", { name: "Switch team" });
    await menu.waitFor();
    const names = await menu.locator(".team-switcher__team-name").allTextContents();
    await page.keyboard.press("Escape");
    await menu.waitFor({ state: "detached" });
    return names;
  }

  async function createTeam(page: Page, name: string) {
    await switcher(page).click();
    await page.getByRole("menuitem", { name: "Create New Team" }).click();
    const dialog = page.getByRole("dialog", { name: "Create Team" });
    await dialog.getByPlaceholder("Input your team's name").fill(name);
    await dialog.getByRole("button", { name: "Create" }).click();
    await dialog.waitFor({ state: "detached" });
  }

  it("shows the frame with the user's avatar, and dark mode survives a reload", async () => {
    const page = await signedInPage("frame@quorvia.test");

    await expect.poll(() => switcher(page).textContent(), SLOW).toContain("Ada's team");
    await expect
      .poll(() => page.getByRole("navigation", { name: "Workspace" }).isVisible())
      .toBe(true);
    // No picture yet: the avatar shows the first letter of the first name.
    await expect.poll(() => accountMenu(page).textContent(), SLOW).toBe("A");
    await expect.poll(() => page.getByRole("heading", { name: "Tasks" }).count(), SLOW).toBe(1);
    // The sidebar is painted in the user's theme ("Stone Grey" until one is chosen).
    const sidebarBackground = await page
      .locator(".dashboard-sidebar")
      .evaluate((element) => getComputedStyle(element).backgroundImage);
    expect(sidebarBackground).toContain("rgb(63, 63, 70)");

    const theme = () => page.evaluate(() => document.documentElement.dataset.theme);
    expect(await theme()).toBe("light");
    await page.getByRole("button", { name: "Dark mode" }).click();
    expect(await theme()).toBe("dark");
    await expect
      .poll(() => page.evaluate(() => localStorage.getItem("darkmode")), SLOW)
      .toBe("true");

    await page.reload();
    await expect.poll(() => switcher(page).isVisible(), SLOW).toBe(true);
    expect(await theme()).toBe("dark");
    await expect
      .poll(() => page.getByRole("button", { name: "Dark mode" }).getAttribute("aria-pressed"))
      .toBe("true");
    await page.close();
  });

  it("creates a team through the dialog, leaves it, and refuses to leave the last one", async () => {
    const page = await signedInPage("teams@quorvia.test");

    await createTeam(page, "Second team");
    expect(new URL(page.url()).pathname).toBe("/overview");
    await expect.poll(() => listedTeams(page), SLOW).toEqual(["Ada's team", "Second team"]);
    // Creating a team does not switch to it.
    expect(await switcher(page).textContent()).toContain("Ada's team");

    await switcher(page).click();
    await page.getByRole("menuitem", { name: "Team Settings" }).click();
    await expect.poll(() => new URL(page.url()).pathname).toBe("/overview/profile/team-settings");
    await page.getByRole("button", { name: "Leave Team" }).click();
    const confirm = page.getByRole("dialog", { name: "Ada's team" });
    await confirm.getByRole("button", { name: "Leave Team" }).click();

    await expect
      .poll(() => page.getByText("You have successfully left the team").count(), SLOW)
      .toBeGreaterThan(0);
    await expect.poll(() => new URL(page.url()).pathname).toBe("/overview");
    // The service made the remaining team current; the frame follows it.
    await expect.poll(() => switcher(page).textContent(), SLOW).toContain("Second team");
    await expect.poll(() => listedTeams(page), SLOW).toEqual(["Second team"]);

    await page.goto(`${workspace.service.url}/overview/profile/team-settings`);
    // The list of teams is in before the question of leaving is asked.
    await expect.poll(() => switcher(page).isVisible(), SLOW).toBe(true);
    await page.getByRole("button", { name: "Leave Team" }).click();
    // With one team left there is nothing to confirm: the refusal shows at once.
    expect(await page.getByRole("dialog").count()).toBe(0);
    await expect
      .poll(
        () => page.getByText("This is your last Team. You cannot leave your last team.").count(),
        SLOW,
      )
      .toBeGreaterThan(0);
    expect(await listedTeams(page)).toEqual(["Second team"]);
    await page.close();
  });

  it("switches teams: the page load lands in the other team", async () => {
    const page = await signedInPage("switch@quorvia.test");
    await createTeam(page, "Other team");
    await expect.poll(() => listedTeams(page), SLOW).toEqual(["Ada's team", "Other team"]);

    await page.goto(`${workspace.service.url}/overview/docs?tab=2`);
    await switcher(page).click();
    const loaded = page.waitForEvent("load");
    await page.getByRole("menuitem", { name: /Other team/ }).click();
    await loaded;

    // A development origin stays where it is and opens the overview with the category and query.
    const url = new URL(page.url());
    expect(url.pathname + url.search).toBe("/overview/docs?tab=2");
    await expect.poll(() => switcher(page).textContent(), SLOW).toContain("Other team");
    await page.close();
  });

  it("invites an address into the team from the top bar", async () => {
    const page = await signedInPage("inviter@quorvia.test");
    const invite = page.getByRole("button", { name: "Invite to Team" });
    await expect.poll(() => invite.isEnabled(), SLOW).toBe(true);
    await invite.click();

    const dialog = page.getByRole("dialog", { name: "Add Team Members" });
    await dialog.getByRole("button", { name: "Invite Member" }).click();
    await expect
      .poll(() => page.getByText("Please select a contact or type an email").count())
      .toBeGreaterThan(0);

    await dialog.getByRole("textbox", { name: "Email" }).fill("not-an-address");
    await dialog.getByRole("button", { name: "Invite Member" }).click();
    await expect.poll(() => dialog.getByText("Email invalid").count()).toBe(1);

    await dialog.getByRole("textbox", { name: "Email" }).fill("newcomer@quorvia.test");
    await dialog.getByRole("textbox", { name: "Message" }).fill("Welcome aboard");
    await dialog.getByRole("button", { name: "Invite Member" }).click();
    await dialog.waitFor({ state: "detached" });

    await expect
      .poll(
        () =>
          page.evaluate(() =>
            fetch("/api/dev/mail?to=newcomer%40quorvia.test").then((response) => response.text()),
          ),
        SLOW,
      )
      .toContain("newcomer@quorvia.test");
    const mails = await mailsTo(workspace.service.url, "newcomer@quorvia.test");
    const invitation = mails[mails.length - 1];
    expect(invitation.body).toContain("Welcome aboard");
    if (!invitation.link) throw new Error("the invitation carries no link");
    await page.close();

    // The invited person opens the mailed link in their own browser, completes the account
    // and lands in the inviting team.
    await workspace.browser.context.clearCookies();
    const newcomer = await workspace.browser.context.newPage();
    // Without --origin the service writes links relative to its own address.
    await newcomer.goto(new URL(invitation.link, workspace.service.url).href);
    const email = newcomer.getByPlaceholder("Enter your email");
    await expect.poll(() => email.inputValue(), SLOW).toBe("newcomer@quorvia.test");
    // The one-time token is read, then left out of the address.
    await expect.poll(() => new URL(newcomer.url()).search).toBe("");
    await newcomer.getByPlaceholder("Enter your full name").fill("nia newcomer");
    await newcomer.getByPlaceholder("Enter your password").fill(PASSWORD);
    await newcomer.getByRole("button", { name: "Register New Account" }).click();
    await expect.poll(() => new URL(newcomer.url()).pathname, SLOW).toBe("/overview");
    await expect.poll(() => switcher(newcomer).textContent(), SLOW).toContain("Ada's team");
    await newcomer.close();
  });

  it("signs out from the account menu onto the sign-in page", async () => {
    const page = await signedInPage("leaver@quorvia.test");
    await accountMenu(page).click();
    const menu = page.getByRole("menu");
    for (const entry of ["Preferences", "Language", "Logout"]) {
      await expect.poll(() => menu.getByRole("menuitem", { name: entry }).count()).toBe(1);
    }
    // This build configures neither a feedback page nor a support chat, so neither is offered.
    for (const entry of ["Feedback", "Live Support"]) {
      expect(await menu.getByRole("menuitem", { name: entry }).count()).toBe(0);
    }
    await menu.getByRole("menuitem", { name: "Logout" }).click();

    await expect.poll(() => new URL(page.url()).pathname, SLOW).toBe("/signin");
    const cookies = await workspace.browser.context.cookies(workspace.service.url);
    expect(cookies.find((cookie) => cookie.name === "user")).toBeUndefined();

    // And back in with the same account.
    await page.getByPlaceholder("Enter your email").fill("leaver@quorvia.test");
    await page.getByPlaceholder("Enter your password").fill(PASSWORD);
    await page.getByRole("button", { name: "Sign In" }).click();
    await expect.poll(() => new URL(page.url()).pathname, SLOW).toBe("/overview");
    await expect.poll(() => accountMenu(page).isVisible(), SLOW).toBe(true);
    await page.close();
  });
});
