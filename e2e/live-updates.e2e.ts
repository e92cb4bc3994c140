import { describe, expect, it } from "vitest";
import { SLOW } from "./support/constants";
import { graphqlInPage } from "./support/graphql-in-page";
import { setUpTwoMembers } from "./support/two-members";
import { useWorkspace } from "./support/workspace";

// A one-pixel PNG: the profile picture as the profile page stores it, a data URL.
const PICTURE =
  "data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNk+M9QDwADhgGAWjR9awAAAABJRU5ErkJggg==";

describe("live updates between two members", () => {
  // Two browsers, so the members share no cookies, storage or cache.
  const workspace = useWorkspace("live", { serviceArgs: ["--dev-mail"], browsers: 2 });

  it("shows a member's new name and picture on the other member's open dashboard", async () => {
    // Member A signs up and invites B into A's team; B completes the mailed invitation.
    const { pageA, pageB, memberA } = await setUpTwoMembers(workspace);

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
