import type { Page } from "playwright-core";
import { describe, expect, it } from "vitest";
import { acceptInvitationInPage, signUpInPage } from "./support/accounts";
import { useWorkspace } from "./support/workspace";

/** Each page boots the whole client first; leave room for a loaded machine. */
const SLOW = { timeout: 15_000 };

const PASSWORD = "correct horse battery staple";
// A one-pixel PNG: the profile picture as the profile page stores it, a data URL.
const PICTURE =
  "data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNk+M9QDwADhgGAWjR9awAAAABJRU5ErkJggg==";

/** One GraphQL request from inside the page, with its session; service errors are thrown. */
async function graphqlInPage(page: Page, query: string, variables: Record<string, unknown> = {}) {
  const answer = await page.evaluate(
    async ({ query, variables }) => {
      const response = await fetch("/graphql", {
        method: "POST",
        headers: { "content-type": "application/json" },
        body: JSON.stringify({ query, variables }),
      });
      return response.json();
    },
    { query, variables },
  );
  if (answer.errors) throw new Error(`${query.slice(0, 60)}: ${JSON.stringify(answer.errors)}`);
  return answer.data as Record<string, unknown>;
}

describe("live updates between two members", () => {
  // Two browsers, so the members share no cookies, storage or cache.
  const workspace = useWorkspace("live", { serviceArgs: ["--dev-mail"], browsers: 2 });

  it("shows a member's new name and picture on the other member's open dashboard", async () => {
    // Member A signs up and invites B into A's team; B completes the mailed invitation.
    const [browserA, browserB] = workspace.browsers;
    const pageA = await browserA.context.newPage();
    await pageA.goto(`${workspace.service.url}/signin`);
    await signUpInPage(pageA, "ada@quorvia.test", PASSWORD, "Ada");
    const me = await graphqlInPage(pageA, "{ getUser { id } }");
    const memberA = (me.getUser as { id: string }).id;
    await graphqlInPage(
      pageA,
      "mutation ($email: String, $text: String) { addUserTeam(email: $email, text: $text) { id } }",
      { email: "bob@quorvia.test", text: "Join us" },
    );
    const outbox = (await (
      await fetch(`${workspace.service.url}/api/dev/mail?to=bob%40quorvia.test`)
    ).json()) as { mails: Array<{ link: string }> };
    const invitation = outbox.mails[outbox.mails.length - 1];

    const pageB = await browserB.context.newPage();
    await pageB.goto(`${workspace.service.url}/signin`);
    await acceptInvitationInPage(pageB, invitation.link, {
      email: "bob@quorvia.test",
      password: PASSWORD,
      firstname: "Bob",
      lastname: "Builder",
    });

    // B's dashboard opens and subscribes to the team's member changes over its socket.
    let subscribed = false;
    const userEvents: string[] = [];
    pageB.on("websocket", (socket) => {
      socket.on("framesent", ({ payload }) => {
        if (typeof payload === "string" && /"type":"subscribe"/.test(payload)) {
          if (payload.includes("subUser")) subscribed = true;
        }
      });
      socket.on("framereceived", ({ payload }) => {
        if (typeof payload === "string" && payload.includes('"subUser"')) userEvents.push(payload);
      });
    });
    await pageB.goto(`${workspace.service.url}/overview`);
    await expect
      .poll(() => pageB.getByRole("button", { name: "Switch team" }).textContent(), SLOW)
      .toContain("Ada's team");
    await expect.poll(() => subscribed, SLOW).toBe(true);
    // Team members without a picture have no face in the top bar yet.
    const faces = pageB.locator(".invite-area__face");
    expect(await faces.count()).toBe(0);

    // From here on B's page must neither load again nor ask the service for the members.
    await pageB.evaluate(() => {
      (window as unknown as { sameDocument: boolean }).sameDocument = true;
    });
    const navigations: string[] = [];
    pageB.on("framenavigated", (frame) => {
      if (frame === pageB.mainFrame()) navigations.push(frame.url());
    });
    const queriesAfter: string[] = [];
    pageB.on("request", (request) => {
      if (request.method() !== "POST") return;
      const operation = (request.postDataJSON() as { operationName?: string } | null)
        ?.operationName;
      if (operation) queriesAfter.push(operation);
    });
    // The service registers a subscription as its frame arrives; give it a moment.
    await pageB.waitForTimeout(300);

    const editUser =
      "mutation ($id: ID!, $firstname: String, $lastname: String, $profileImg: String) { ediUser(id: $id, firstname: $firstname, lastname: $lastname, profileImg: $profileImg) { id } }";
    const face = (name: string) =>
      pageB.locator(".invite-area").getByRole("img", { name, exact: true });

    // A new picture and name: A's face appears in B's top bar, labelled with A's new name.
    await graphqlInPage(pageA, editUser, {
      id: memberA,
      firstname: "Adaline",
      lastname: "Lovelace",
      profileImg: PICTURE,
    });
    await expect.poll(() => face("Adaline Lovelace").count(), SLOW).toBe(1);
    expect(await face("Adaline Lovelace").getAttribute("src")).toBe(PICTURE);
    await faces.first().hover();
    await expect
      .poll(() => pageB.getByRole("tooltip").textContent(), SLOW)
      .toBe("Adaline Lovelace");

    // A second change renames the face that is already shown.
    await graphqlInPage(pageA, editUser, { id: memberA, lastname: "King" });
    await expect.poll(() => face("Adaline King").count(), SLOW).toBe(1);
    expect(await face("Adaline Lovelace").count()).toBe(0);
    expect(await faces.count()).toBe(1);

    // The changes reached B as live events on B's socket, not through a reload or a refetch.
    expect(userEvents.some((event) => event.includes("Lovelace"))).toBe(true);
    expect(userEvents.some((event) => event.includes('"lastname":"King"'))).toBe(true);
    expect(await pageB.evaluate(() => "sameDocument" in window)).toBe(true);
    expect(navigations).toEqual([]);
    expect(queriesAfter.filter((name) => name === "GetUsers" || name === "GetTeam")).toEqual([]);
  });
});
