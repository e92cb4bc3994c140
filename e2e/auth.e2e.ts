import type { Page } from "playwright-core";
import { describe, expect, it } from "vitest";
import { graphqlRequest, mailsTo, signUpByApi } from "./support/accounts";
import { graphqlInPage } from "./support/graphql-in-page";
import { PASSWORD, SLOW } from "./support/constants";
import type { RunningService } from "./support/service";
import { useWorkspace } from "./support/workspace";

let serial = 0;
/** A fresh address per test, so that no test sees another's account or mail. */
function freshEmail(name: string): string {
  serial += 1;
  return `${name}.${Date.now()}.${serial}@quorvia.test`;
}

/** The link of the newest mail to the address whose link opens `pathname`. */
async function mailedLink(service: RunningService, email: string, pathname: string) {
  let link: string | undefined;
  await expect
    .poll(async () => {
      const mails = await mailsTo(service.url, email);
      link = mails
        .map((mail) => mail.link)
        .filter((address): address is string => !!address && address.includes(pathname))
        .at(-1);
      return link;
    }, SLOW)
    .toBeTruthy();
  return new URL(link!, service.url).toString();
}

/** An account with a confirmed address, made without a browser; resolves to its cookies. */
async function confirmedAccount(service: RunningService, email: string, firstname = "Ada") {
  return (await signUpByApi(service.url, email, PASSWORD, firstname)).cookies;
}

/** One GraphQL request from the test itself, outside any browser. */
const graphql = (
  service: RunningService,
  query: string,
  variables: Record<string, unknown>,
  cookies = "",
) => graphqlRequest(service.url, query, variables, cookies);

const pathOf = (page: Page) => new URL(page.url()).pathname;

/** One GraphQL request from inside the page, with its session; the whole answer, errors too. */
function answerInPage(page: Page, query: string, variables: Record<string, unknown>) {
  return page.evaluate(
    async ({ query, variables }) => {
      const response = await fetch("/graphql", {
        method: "POST",
        headers: { "content-type": "application/json" },
        body: JSON.stringify({ query, variables }),
      });
      return (await response.json()) as { data?: unknown; errors?: { message: string }[] };
    },
    { query, variables },
  );
}

async function openSignIn(page: Page, service: RunningService) {
  await page.goto(`${service.url}/signin`);
  await page.getByRole("heading", { name: "Sign in to your account" }).waitFor(SLOW);
}

describe("sign-in pages against the service", () => {
  // The second browser is another device: nothing of the first one's session or pages.
  const workspace = useWorkspace("auth", { serviceArgs: ["--dev-mail"], browsers: 2 });

  /** Each test starts signed out, on a page of its own. */
  async function freshPage() {
    await workspace.browser.context.clearCookies();
    return workspace.browser.context.newPage();
  }

  it("signs up through the form and lands signed in from the mailed link", async () => {
    const page = await freshPage();
    const email = freshEmail("new");
    await page.goto(`${workspace.service.url}/signup/user?ref=12`);
    await page.getByRole("textbox", { name: "Enter your email" }).fill(email);
    await page.getByRole("textbox", { name: "Enter your full name" }).fill("ada  lovelace");
    await expect
      .poll(() => page.getByRole("textbox", { name: "Enter your full name" }).inputValue())
      .toBe("Ada  Lovelace");
    await page.getByLabel("Enter your password").fill(PASSWORD);
    const register = page.getByRole("button", { name: "Register New Account" });
    await expect.poll(() => register.isEnabled(), SLOW).toBe(true);
    await register.click();

    await page.getByRole("heading", { name: "Check your email" }).waitFor(SLOW);
    expect(pathOf(page) + new URL(page.url()).search).toBe("/signup/finish?ref=12");

    await page.goto(await mailedLink(workspace.service, email, "/signup/verify"));
    await expect.poll(() => pathOf(page), SLOW).toBe("/overview");
    expect(page.url()).not.toContain("token=");
  });

  it("tells an address already in use when leaving the e-mail field", async () => {
    const email = freshEmail("taken");
    await confirmedAccount(workspace.service, email);
    const page = await freshPage();
    await page.goto(`${workspace.service.url}/signup/user`);
    await page.getByRole("textbox", { name: "Enter your email" }).fill(email);
    await page.getByRole("textbox", { name: "Enter your full name" }).focus();
    await page.getByText("Email already in use").waitFor(SLOW);
    await page.getByRole("textbox", { name: "Enter your full name" }).fill("Ada Lovelace");
    await page.getByLabel("Enter your password").fill(PASSWORD);
    expect(await page.getByRole("button", { name: "Register New Account" }).isDisabled()).toBe(
      true,
    );
  });

  it("says which part of a refused sign-in was wrong", async () => {
    const email = freshEmail("known");
    await confirmedAccount(workspace.service, email);
    const page = await freshPage();
    await openSignIn(page, workspace.service);
    const emailField = page.getByRole("textbox", { name: "Enter your email" });
    const passwordField = page.getByLabel("Enter your password");
    const signIn = page.getByRole("button", { name: "Sign In" });

    await emailField.fill(email);
    await passwordField.fill("not the password");
    await signIn.click();
    await page.getByText("Invalid password", { exact: true }).waitFor(SLOW);

    await emailField.fill(freshEmail("nobody"));
    await passwordField.fill(PASSWORD);
    await signIn.click();
    await page.getByText("Invalid email", { exact: true }).waitFor(SLOW);
    expect(pathOf(page)).toBe("/signin");
  });

  it("signs in on Enter pressed on the page body", async () => {
    const email = freshEmail("enter");
    await confirmedAccount(workspace.service, email);
    const page = await freshPage();
    await page.goto(`${workspace.service.url}/signin?tab=2`);
    await page.getByRole("textbox", { name: "Enter your email" }).fill(email);
    await page.getByLabel("Enter your password").fill(PASSWORD);
    await page.evaluate(() => (document.activeElement as HTMLElement | null)?.blur());
    await page.keyboard.press("Enter");
    await expect
      .poll(() => pathOf(page) + new URL(page.url()).search, SLOW)
      .toBe("/overview?tab=2");
  });

  it("sets a new password from the mailed link, then signs in with it", async () => {
    const email = freshEmail("forgetful");
    await confirmedAccount(workspace.service, email);
    const page = await freshPage();
    await openSignIn(page, workspace.service);
    await page.getByRole("link", { name: "Forgot password?" }).click();
    await page.getByRole("heading", { name: "Reset Password" }).waitFor(SLOW);
    await page.getByRole("textbox", { name: "Enter your email" }).fill(email);
    await page.getByRole("button", { name: "Send Reset Link" }).click();
    await page.getByRole("heading", { name: "Check Your Email" }).waitFor(SLOW);
    await page.getByText(email, { exact: true }).waitFor();

    const newPassword = "a brand new secret";
    await page.goto(await mailedLink(workspace.service, email, "/signup/recover"));
    await page.getByRole("heading", { name: "Set New Password" }).waitFor(SLOW);
    // The one-time token leaves the address as soon as the page has read it.
    await expect.poll(() => page.url()).not.toContain("token=");
    await page.getByLabel("Create a new password").fill(newPassword);
    await page.getByLabel("Confirm the new password").fill(newPassword);
    await page.getByRole("button", { name: "Update Password" }).click();
    await expect.poll(() => pathOf(page), SLOW).toBe("/overview");

    await workspace.browser.context.clearCookies();
    await openSignIn(page, workspace.service);
    await page.getByRole("textbox", { name: "Enter your email" }).fill(email);
    await page.getByLabel("Enter your password").fill(PASSWORD);
    await page.getByRole("button", { name: "Sign In" }).click();
    await page.getByText("Invalid password", { exact: true }).waitFor(SLOW);
    await page.getByLabel("Enter your password").fill(newPassword);
    await page.getByRole("button", { name: "Sign In" }).click();
    await expect.poll(() => pathOf(page), SLOW).toBe("/overview");
  });

  it("changes a password only with the current one and signs the other browser out", async () => {
    const email = freshEmail("changer");
    await confirmedAccount(workspace.service, email);
    const signIn = async (page: Page) => {
      await openSignIn(page, workspace.service);
      await page.getByRole("textbox", { name: "Enter your email" }).fill(email);
      await page.getByLabel("Enter your password").fill(PASSWORD);
      await page.getByRole("button", { name: "Sign In" }).click();
      await expect.poll(() => pathOf(page), SLOW).toBe("/overview");
    };
    const page = await freshPage();
    await signIn(page);
    await workspace.browsers[1].context.clearCookies();
    const other = await workspace.browsers[1].context.newPage();
    await signIn(other);

    const { getUser } = (await graphqlInPage(page, "query Me { getUser { id } }")) as {
      getUser: { id: string };
    };
    const change = (currentPassword: string) =>
      answerInPage(
        page,
        "mutation C($id: ID!, $password: String, $currentPassword: String) { ediUser(id: $id, password: $password, currentPassword: $currentPassword) { id } }",
        { id: getUser.id, password: "a newer secret", currentPassword },
      );
    expect((await change("not the password")).errors?.[0]?.message).toBe(
      "The current password is wrong",
    );
    expect((await change(PASSWORD)).errors).toBeUndefined();

    // The browser that changed it goes on; the other one is sent to sign in on its next request.
    await page.reload();
    await expect
      .poll(() => graphqlInPage(page, "query Me { getUser { id } }"), SLOW)
      .toEqual({
        getUser: { id: getUser.id },
      });
    expect(pathOf(page)).toBe("/overview");
    await other.reload();
    await expect.poll(() => pathOf(other), SLOW).toBe("/signin");
    await other.getByRole("heading", { name: "Sign in to your account" }).waitFor(SLOW);
    await other.close();
  });

  it("registers from an invitation page that was reloaded", async () => {
    const inviter = await signUpByApi(workspace.service.url, freshEmail("host"), PASSWORD, "Hal");
    const email = freshEmail("guest");
    await graphql(
      workspace.service,
      "mutation Invite($email: String) { addUserTeam(email: $email) { id } }",
      { email },
      inviter.cookies,
    );
    const page = await freshPage();
    await page.goto(await mailedLink(workspace.service, email, "/signup/user/u/"));
    const emailField = page.getByRole("textbox", { name: "Enter your email" });
    await expect.poll(() => emailField.inputValue(), SLOW).toBe(email);
    await expect.poll(() => new URL(page.url()).search).toBe("");

    await page.reload();
    await expect.poll(() => emailField.inputValue(), SLOW).toBe(email);
    await page.getByRole("textbox", { name: "Enter your full name" }).fill("Gia Guest");
    await page.getByLabel("Enter your password").fill(PASSWORD);
    await page.getByRole("button", { name: "Register New Account" }).click();
    await expect.poll(() => pathOf(page), SLOW).toBe("/overview");
  });

  it("explains a verification link opened a second time", async () => {
    const email = freshEmail("twice");
    await graphql(
      workspace.service,
      "mutation SignUp($email: String, $password: String) { setUserBasic(email: $email, password: $password) { user { id } } }",
      { email, password: PASSWORD },
    );
    const link = await mailedLink(workspace.service, email, "/signup/verify");
    const page = await freshPage();
    await page.goto(link);
    await expect.poll(() => pathOf(page), SLOW).toBe("/overview");

    // Signed out on another device, the used link explains itself. (The first page may still be
    // settling into the workspace; it is left alone.)
    const elsewhere = await workspace.browsers[1].context.newPage();
    await elsewhere.goto(link);
    await elsewhere.getByText("Your account was already verified! Go to Login.").waitFor(SLOW);
    await elsewhere.getByRole("button", { name: "Login" }).click();
    await expect.poll(() => pathOf(elsewhere), SLOW).toBe("/signin");
  });
});

// Needs the service's local identity page, getProjectBasic and joinProject.
describe("provider sign-in and invitations against the service", () => {
  const workspace = useWorkspace("auth-links", {
    serviceArgs: ["--dev-mail", "--local-identity"],
    browsers: 1,
  });

  it("signs in with Google through the identity page and lands on the overview", async () => {
    await workspace.browser.context.clearCookies();
    const page = await workspace.browser.context.newPage();
    await page.goto(`${workspace.service.url}/signin?tab=3`);
    // With the page's service worker in charge, as on every visit after the first one.
    await expect
      .poll(() => page.evaluate(() => navigator.serviceWorker.controller !== null), SLOW)
      .toBe(true);
    await page.getByRole("button", { name: "Google" }).click();
    await expect.poll(() => pathOf(page), SLOW).toBe("/api/oauth/google/start");

    await page.getByLabel("E-mail address").fill(freshEmail("google"));
    await page.getByLabel("Full name").fill("Grace Hopper");
    await page.getByRole("button", { name: "Continue" }).click();
    await expect
      .poll(() => pathOf(page) + new URL(page.url()).search, SLOW)
      .toBe("/overview?tab=3");
  });

  it("shows an invitation to a signed-out person and joins a signed-in one once", async () => {
    const inviterEmail = freshEmail("inviter");
    const inviterCookies = await confirmedAccount(workspace.service, inviterEmail, "Ines");
    const inviter = (
      await graphql(workspace.service, "query Me { getUser { id } }", {}, inviterCookies)
    ).data.getUser as { id: string };
    // The member is invited by address; the link lets them in once they open it.
    const memberEmail = freshEmail("member");
    await confirmedAccount(workspace.service, memberEmail, "Mia");
    const { data } = await graphql(
      workspace.service,
      "mutation Space($name: String!, $newusers: [Employee]) { setProject(name: $name, newusers: $newusers) { id } }",
      { name: "Moon Base", newusers: [{ email: memberEmail }] },
      inviterCookies,
    );
    const project = data.setProject as { id: string };
    const invitation = `${workspace.service.url}/signup/invite/${project.id}/${inviter.id}`;

    await workspace.browser.context.clearCookies();
    const page = await workspace.browser.context.newPage();
    await page.goto(invitation);
    await page
      .getByText('You\'ve been invited to join the "Moon Base" project.', { exact: false })
      .waitFor(SLOW);
    await page.getByRole("button", { name: "Register New Account" }).click();
    await expect.poll(() => pathOf(page), SLOW).toBe(`/signup/user/p/${project.id}/${inviter.id}`);

    // A signed-in member who opens the link joins the project and lands on it.
    await openSignIn(page, workspace.service);
    await page.getByRole("textbox", { name: "Enter your email" }).fill(memberEmail);
    await page.getByLabel("Enter your password").fill(PASSWORD);
    await page.getByRole("button", { name: "Sign In" }).click();
    await expect.poll(() => pathOf(page), SLOW).toBe("/overview");

    const joins: string[] = [];
    page.on("request", (request) => {
      if (request.method() === "POST" && request.postData()?.includes("JoinProject")) {
        joins.push(request.url());
      }
    });
    await page.goto(invitation);
    await expect.poll(() => pathOf(page), SLOW).toBe(`/${project.id}`);
    await expect
      .poll(() => page.locator(".tindral-toast", { hasText: "Project joined" }).count(), SLOW)
      .toBe(1);
    expect(joins).toHaveLength(1);
  });
});
