import type { Page } from "playwright-core";
import { describe, expect, it } from "vitest";
import { mailsTo, signUpInPage } from "./support/accounts";
import { PASSWORD, SLOW } from "./support/constants";
import { graphqlInPage } from "./support/graphql-in-page";
import { useWorkspace } from "./support/workspace";

describe("the profile area", () => {
  // The second browser is another person's, or the same person's other device.
  const workspace = useWorkspace("profile", { serviceArgs: ["--dev-mail"], browsers: 2 });

  async function signedInPage(email: string, path: string) {
    const page = await workspace.browser.context.newPage();
    await page.goto(`${workspace.service.url}/signin`);
    await signUpInPage(page, email, PASSWORD, "Ada");
    await page.goto(`${workspace.service.url}${path}`);
    return page;
  }

  const memberRows = (page: Page) =>
    page.getByRole("list", { name: "Members" }).getByRole("listitem");

  async function invite(page: Page, email: string) {
    await page.getByRole("button", { name: "Invite User" }).click();
    const dialog = page.getByRole("dialog", { name: "Add Team Members" });
    await dialog.getByRole("textbox", { name: "Email" }).fill(email);
    await dialog.getByRole("button", { name: "Invite Member" }).click();
    await dialog.waitFor({ state: "detached" });
  }

  it("lets an owner invite two addresses, see both as invited, and remove one", async () => {
    const page = await signedInPage("owner@quorvia.test", "/overview/profile/members");
    await expect.poll(() => memberRows(page).count(), SLOW).toBe(1);
    expect(await memberRows(page).first().textContent()).toContain("Ada");

    // An empty address gets a hint, which a valid invitation then takes away.
    await page.getByRole("button", { name: "Invite User" }).click();
    const dialog = page.getByRole("dialog", { name: "Add Team Members" });
    await dialog.getByRole("button", { name: "Invite Member" }).click();
    const hint = page.getByText("Please select a contact or type an email");
    await expect.poll(() => hint.count(), SLOW).toBe(1);
    await dialog.getByRole("textbox", { name: "Email" }).fill("first@quorvia.test");
    await dialog.getByRole("button", { name: "Invite Member" }).click();
    await expect.poll(() => hint.count(), SLOW).toBe(0);
    await expect
      .poll(() => page.getByText("first@quorvia.test will get an e-mail").count(), SLOW)
      .toBe(1);

    await invite(page, "second@quorvia.test");
    await expect.poll(() => memberRows(page).count(), SLOW).toBe(3);
    for (const address of ["first@quorvia.test", "second@quorvia.test"]) {
      const row = memberRows(page).filter({ hasText: address });
      await expect.poll(() => row.getByText("Invited").count(), SLOW).toBe(1);
    }
    expect(await memberRows(page).first().getByText("Invited").count()).toBe(0);
    expect(await page.getByText("3 Members").count()).toBe(1);

    const first = memberRows(page).filter({ hasText: "first@quorvia.test" });
    await first.getByRole("button", { name: "Actions for first@quorvia.test" }).click();
    await page.getByRole("menuitem", { name: "Remove" }).click();
    await expect.poll(() => page.getByText("updated!").count(), SLOW).toBe(1);
    await expect.poll(() => memberRows(page).count(), SLOW).toBe(2);

    // The service agrees: a fresh page lists the owner and the one still invited.
    await page.reload();
    await expect.poll(() => memberRows(page).count(), SLOW).toBe(2);
    expect(await memberRows(page).allTextContents()).toEqual([
      expect.stringContaining("Ada"),
      expect.stringContaining("second@quorvia.test"),
    ]);
    await page.close();
  });

  it("shows an invitee joining while the owner watches, then drops the other one removed", async () => {
    const owner = await signedInPage("watcher@quorvia.test", "/overview/profile/members");
    await expect.poll(() => memberRows(owner).count(), SLOW).toBe(1);
    await invite(owner, "joiner@quorvia.test");
    await invite(owner, "dropped@quorvia.test");
    await expect.poll(() => memberRows(owner).count(), SLOW).toBe(3);
    const joiner = memberRows(owner).filter({ hasText: "joiner@quorvia.test" });
    const dropped = memberRows(owner).filter({ hasText: "dropped@quorvia.test" });
    for (const row of [joiner, dropped]) {
      await expect.poll(() => row.getByText("Invited").count(), SLOW).toBe(1);
    }

    // From here on the owner's page must neither load again nor ask for the team or its people:
    // what changes arrives live.
    await owner.evaluate(() => {
      (window as unknown as { sameDocument: boolean }).sameDocument = true;
    });
    const operations: string[] = [];
    owner.on("request", (request) => {
      if (request.method() !== "POST") return;
      const body = request.postDataJSON() as { operationName?: string } | null;
      if (body?.operationName) operations.push(body.operationName);
    });

    let link: string | null | undefined;
    await expect
      .poll(async () => {
        link = (await mailsTo(workspace.service.url, "joiner@quorvia.test")).at(-1)?.link;
        return link;
      }, SLOW)
      .toBeTruthy();
    const invitee = await workspace.browsers[1].context.newPage();
    await invitee.goto(new URL(link!, workspace.service.url).href);
    const email = invitee.getByPlaceholder("Enter your email");
    await expect.poll(() => email.inputValue(), SLOW).toBe("joiner@quorvia.test");
    // A person may reload the page before filling it in; the invitation holds.
    await invitee.reload();
    await expect.poll(() => email.inputValue(), SLOW).toBe("joiner@quorvia.test");
    await invitee.getByPlaceholder("Enter your full name").fill("Jo Joiner");
    await invitee.getByPlaceholder("Enter your password").fill(PASSWORD);
    await invitee.getByRole("button", { name: "Register New Account" }).click();
    await expect.poll(() => new URL(invitee.url()).pathname, SLOW).toBe("/overview");

    // The owner's open list shows the new member by name, no longer as invited.
    await expect.poll(() => joiner.getByText("Jo Joiner").count(), SLOW).toBe(1);
    await expect.poll(() => joiner.getByText("Invited").count(), SLOW).toBe(0);
    expect(await dropped.getByText("Invited").count()).toBe(1);

    await dropped.getByRole("button", { name: "Actions for dropped@quorvia.test" }).click();
    await owner.getByRole("menuitem", { name: "Remove" }).click();
    await expect.poll(() => memberRows(owner).count(), SLOW).toBe(2);
    expect(await memberRows(owner).allTextContents()).toEqual([
      expect.stringContaining("Ada"),
      expect.stringContaining("Jo Joiner"),
    ]);
    expect(await owner.evaluate(() => "sameDocument" in window)).toBe(true);
    expect(operations).toEqual(["RemoveUserTeam"]);
    await invitee.close();
    await owner.close();
  });

  it("saves the name typed on My Account, and sends a cropped 150 by 150 picture", async () => {
    const page = await signedInPage("account@quorvia.test", "/overview/profile");
    const firstName = page.getByRole("textbox", { name: "First Name" });
    await expect.poll(() => firstName.inputValue(), SLOW).toBe("Ada");
    await firstName.fill("Augusta");
    await expect.poll(() => page.getByText("Changes saved").count(), SLOW).toBeGreaterThan(0);

    // A 1200 by 800 picture, drawn by the browser itself.
    const picture = await page.evaluate(async () => {
      const canvas = document.createElement("canvas");
      canvas.width = 1200;
      canvas.height = 800;
      const context = canvas.getContext("2d")!;
      context.fillStyle = "#0f766e";
      context.fillRect(0, 0, 1200, 800);
      context.fillStyle = "#fbbf24";
      context.fillRect(400, 200, 400, 400);
      return canvas.toDataURL("image/png").split(",")[1];
    });
    await page.getByTestId("profile-photo-file").setInputFiles({
      name: "wide.png",
      mimeType: "image/png",
      buffer: Buffer.from(picture, "base64"),
    });
    const cropper = page.getByRole("dialog", { name: "Crop the picture" });
    await cropper.getByRole("button", { name: "Accept" }).click();
    await cropper.waitFor({ state: "detached" });

    const stored = async () => {
      const answer = await graphqlInPage(page, "{ getUser { firstname profileImg } }");
      return answer.getUser as { firstname: string; profileImg: string | null };
    };
    await expect.poll(async () => (await stored()).profileImg !== null, SLOW).toBe(true);
    const user = await stored();
    expect(user.firstname).toBe("Augusta");
    expect(user.profileImg).toMatch(/^data:image\/png;base64,/);
    const size = await page.evaluate(async (address) => {
      const image = new Image();
      image.src = address;
      await image.decode();
      return [image.naturalWidth, image.naturalHeight];
    }, user.profileImg!);
    expect(size).toEqual([150, 150]);
    await page.close();
  });

  it("changes the password from My Account only with the current one, signing out elsewhere", async () => {
    const email = "keys@quorvia.test";
    const page = await signedInPage(email, "/overview/profile");
    // The same person on another device.
    const otherBrowser = workspace.browsers[1].context;
    await otherBrowser.clearCookies();
    const other = await otherBrowser.newPage();
    const signIn = async (password: string) => {
      await other.goto(`${workspace.service.url}/signin`);
      await other.getByRole("textbox", { name: "Enter your email" }).fill(email);
      await other.getByLabel("Enter your password").fill(password);
      await other.getByRole("button", { name: "Sign In" }).click();
    };
    await signIn(PASSWORD);
    await expect.poll(() => new URL(other.url()).pathname, SLOW).toBe("/overview");

    const newPassword = "a fresher secret";
    await page.getByRole("button", { name: "Change Password" }).click();
    const dialog = page.getByRole("dialog", { name: "Change Password" });
    await dialog.getByLabel("Current Password").fill("not the password");
    await dialog.getByLabel("New Password", { exact: true }).fill(newPassword);
    await dialog.getByLabel("Confirm New Password").fill(newPassword);
    await dialog.getByRole("button", { name: "Update Password" }).click();
    await expect
      .poll(() => page.getByText("The current password is wrong").count(), SLOW)
      .toBeGreaterThan(0);
    // Refused: the dialog stays open with what was typed.
    expect(await dialog.getByLabel("Confirm New Password").inputValue()).toBe(newPassword);

    await dialog.getByLabel("Current Password").fill(PASSWORD);
    await dialog.getByRole("button", { name: "Update Password" }).click();
    await dialog.waitFor({ state: "detached", ...SLOW });

    // This browser stays signed in; the other one is sent to sign in on its next request.
    await page.reload();
    await expect
      .poll(() => page.getByRole("textbox", { name: "First Name" }).inputValue(), SLOW)
      .toBe("Ada");
    expect(new URL(page.url()).pathname).toBe("/overview/profile");
    await other.reload();
    await expect.poll(() => new URL(other.url()).pathname, SLOW).toBe("/signin");

    await signIn(PASSWORD);
    await other.getByText("Invalid password", { exact: true }).waitFor(SLOW);
    await signIn(newPassword);
    await expect.poll(() => new URL(other.url()).pathname, SLOW).toBe("/overview");
    await other.close();
    await page.close();
  });

  it("keeps General's Update bar on a phone's lower edge, clear of the last row at the end", async () => {
    const page = await signedInPage("bar@quorvia.test", "/overview/profile/team-settings");
    await page.setViewportSize({ width: 390, height: 844 });
    const leave = page.getByRole("button", { name: "Leave Team" });
    await leave.waitFor(SLOW);
    const column = page.locator(".dashboard__main");
    const bar = page.locator(".profile-page__footer");
    // While rows go on below it, nothing of them shows between the bar and the column's edge.
    const barAtEdge = () =>
      page.evaluate(() => {
        const edge = document.querySelector(".dashboard__main")!.getBoundingClientRect();
        const hit = document.elementFromPoint(edge.left + edge.width / 2, edge.bottom - 3);
        return hit?.closest(".profile-page__footer") !== null;
      });

    expect(await column.evaluate((element) => element.scrollTop)).toBe(0);
    expect(await barAtEdge()).toBe(true);
    const resting = (await bar.boundingBox())!;
    expect((await leave.boundingBox())!.y).toBeGreaterThan(resting.y);

    await column.evaluate((element) => element.scrollTo(0, element.scrollHeight));
    await expect
      .poll(async () => {
        const button = (await leave.boundingBox())!;
        return button.y + button.height <= (await bar.boundingBox())!.y;
      })
      .toBe(true);
    await page.close();
  });

  it("turns the sidebar into a drawer on a phone, and leaves it in place from 768 px", async () => {
    const page = await signedInPage("phone@quorvia.test", "/overview");
    const sidebar = page.locator(".dashboard-sidebar");
    const menu = page.getByRole("button", { name: "Open menu" });
    const onScreen = async () => {
      const box = await sidebar.boundingBox();
      return box !== null && box.x >= 0 && (await sidebar.isVisible());
    };

    await page.setViewportSize({ width: 390, height: 844 });
    await expect.poll(() => menu.isVisible(), SLOW).toBe(true);
    expect(await onScreen()).toBe(false);
    // Every control of the top bar stays inside the screen.
    for (const name of ["Calendar", "Dark mode", "Profile"]) {
      const box = await page.getByRole("button", { name, exact: true }).boundingBox();
      expect(box && box.x + box.width <= 390).toBe(true);
    }
    await menu.click();
    await expect.poll(onScreen).toBe(true);
    await sidebar.getByRole("link", { name: "Tasks" }).click();
    await expect.poll(() => new URL(page.url()).pathname).toBe("/overview/tasks");
    await expect.poll(onScreen).toBe(false);

    await page.setViewportSize({ width: 768, height: 900 });
    await expect.poll(onScreen).toBe(true);
    expect(await menu.isVisible()).toBe(false);
    await page.close();
  });
});
