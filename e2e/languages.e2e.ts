import type { Page } from "playwright-core";
import { describe, expect, it } from "vitest";
import { signUpInPage } from "./support/accounts";
import { PASSWORD, SLOW } from "./support/constants";
import { useWorkspace } from "./support/workspace";

describe("the interface language", () => {
  const workspace = useWorkspace("languages", { serviceArgs: ["--dev-mail"], browsers: 1 });

  async function chooseLanguage(page: Page, accountLabel: string, language: string) {
    await page.getByRole("button", { name: accountLabel }).click();
    await page.getByRole("menuitem", { name: /^(Language|Sprache)$/ }).click();
    await page.getByRole("menuitem", { name: language }).click();
  }

  const visible = (page: Page, text: string) => page.getByText(text, { exact: true }).first();

  it("turns the frame, the profile and the sign-in page into German, and keeps it", async () => {
    const page = await workspace.browser.context.newPage();
    await page.goto(`${workspace.service.url}/signin`);
    await signUpInPage(page, "sprache@quorvia.test", PASSWORD, "Ada");
    await page.goto(`${workspace.service.url}/overview/profile`);
    await expect.poll(() => visible(page, "First Name").isVisible(), SLOW).toBe(true);

    await chooseLanguage(page, "Profile", "Deutsch");
    // The sidebar, the top bar, the profile navigation and the page's own fields.
    for (const text of ["Übersicht", "Aufgaben", "Ins Team einladen", "Mein Konto", "Vorname"]) {
      await expect.poll(() => visible(page, text).isVisible(), SLOW).toBe(true);
    }
    expect(await page.getByRole("button", { name: "Kalender" }).count()).toBe(1);

    // The choice is stored with the user: a fresh page turns German once the user is known.
    await page.reload();
    await expect.poll(() => visible(page, "Vorname").isVisible(), SLOW).toBe(true);
    expect(await visible(page, "First Name").count()).toBe(0);

    await page.getByRole("button", { name: "Profil" }).click();
    await page.getByRole("menuitem", { name: "Abmelden" }).click();
    await expect
      .poll(() => page.getByRole("heading", { name: "Bei deinem Konto anmelden" }).count(), SLOW)
      .toBe(1);
    expect(await page.getByRole("textbox", { name: "Gib dein Passwort ein" }).count()).toBe(1);
    await page.close();
  });
});
