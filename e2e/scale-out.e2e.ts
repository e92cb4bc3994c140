import type { Page, Response } from "playwright-core";
import { describe, expect, it } from "vitest";
import { SLOW } from "./support/constants";
import { graphqlInPage } from "./support/graphql-in-page";
import { pinBrowser, UPSTREAM_HEADER, useScaleWorkspace } from "./support/scale-cluster";
import { setUpTwoMembers } from "./support/two-members";

/** The instance (host:port) each of the page's socket handshakes reached, as nginx named it. */
async function watchSocketUpstreams(page: Page): Promise<string[]> {
  const upstreams: string[] = [];
  const devtools = await page.context().newCDPSession(page);
  await devtools.send("Network.enable");
  devtools.on("Network.webSocketHandshakeResponseReceived", ({ response }) => {
    const header = Object.entries(response.headers).find(
      ([name]) => name.toLowerCase() === UPSTREAM_HEADER,
    );
    upstreams.push(header ? header[1] : "(not named)");
  });
  return upstreams;
}

/** Runs `send` and answers the page's GraphQL response whose request names `rootField`. */
async function graphqlResponse(
  page: Page,
  rootField: string,
  send: () => Promise<unknown>,
): Promise<Response> {
  const [response] = await Promise.all([
    page.waitForResponse(
      (candidate) =>
        candidate.request().method() === "POST" &&
        (candidate.request().postData() ?? "").includes(rootField),
    ),
    send(),
  ]);
  return response;
}

describe("two members on different instances behind the balancer", () => {
  // Two instances on one PostgreSQL database behind nginx; browser A always reaches instance 1,
  // browser B instance 2, so every live event B sees has crossed from one instance to the other.
  const scale = useScaleWorkspace("scale", { instances: 2, browsers: 2 });

  it("shows a space and a team renamed through one instance live on a page served by the other", async () => {
    const { cluster, browsers } = scale;
    await pinBrowser(browsers[0], cluster, 1);
    await pinBrowser(browsers[1], cluster, 2);
    const { pageA, pageB } = await setUpTwoMembers({ service: cluster, browsers });
    const memberB = ((await graphqlInPage(pageB, "{ getUser { id } }")).getUser as { id: string })
      .id;

    // A makes a space with B in it. The client has no screen that renames a space yet; the
    // invitation dialog is where it shows a space's name, so B watches the name there.
    const created = await graphqlInPage(
      pageA,
      "mutation ($name: String!, $users: [ID!]) { setProject(name: $name, users: $users) { id } }",
      { name: "Harbour plans", users: [memberB] },
    );
    const space = (created.setProject as { id: string }).id;

    const upstreamsB = await watchSocketUpstreams(pageB);
    const projectEvents: string[] = [];
    let subscribed = false;
    pageB.on("websocket", (socket) => {
      socket.on("framesent", ({ payload }) => {
        if (typeof payload === "string" && /"type":"subscribe"/.test(payload)) {
          if (payload.includes("subProject")) subscribed = true;
        }
      });
      socket.on("framereceived", ({ payload }) => {
        if (typeof payload === "string" && payload.includes('"subProject"')) {
          projectEvents.push(payload);
        }
      });
    });
    await pageB.goto(`${cluster.url}/${space}/tasks`);
    const teamSwitcher = pageB.getByRole("button", { name: "Switch team" });
    await expect.poll(() => teamSwitcher.textContent(), SLOW).toContain("Ada's team");
    await pageB.getByRole("button", { name: "Invite to Space" }).click();
    const dialog = pageB.getByRole("dialog", { name: "Invite Members" });
    const spaceName = dialog.locator(".invite-project__picker .invite-project__name");
    await expect.poll(() => spaceName.textContent(), SLOW).toBe("Harbour plans");
    await expect.poll(() => subscribed, SLOW).toBe(true);

    // From here on B's page must neither load again nor ask the service for the spaces or the
    // team: what changes arrives over B's socket.
    await pageB.evaluate(() => {
      (window as unknown as { sameDocument: boolean }).sameDocument = true;
    });
    const navigations: string[] = [];
    pageB.on("framenavigated", (frame) => {
      if (frame === pageB.mainFrame()) navigations.push(frame.url());
    });
    const operationsAfter: string[] = [];
    pageB.on("request", (request) => {
      if (request.method() !== "POST") return;
      const operation = (request.postDataJSON() as { operationName?: string } | null)
        ?.operationName;
      if (operation) operationsAfter.push(operation);
    });
    // The service registers a subscription as its frame arrives; give it a moment.
    await pageB.waitForTimeout(300);

    const renamedSpace = await graphqlResponse(pageA, "ediProject", () =>
      graphqlInPage(
        pageA,
        "mutation ($id: ID!, $name: String) { ediProject(id: $id, name: $name) { id } }",
        { id: space, name: "Harbour works" },
      ),
    );
    await expect.poll(() => spaceName.textContent(), SLOW).toBe("Harbour works");
    expect(projectEvents.some((event) => event.includes("Harbour works"))).toBe(true);

    // The team's name, renamed the same way, changes in B's team switcher.
    await pageB.keyboard.press("Escape");
    await dialog.waitFor({ state: "detached" });
    const team = ((await graphqlInPage(pageA, "{ getTeam { id } }")).getTeam as { id: string }).id;
    const renamedTeam = await graphqlResponse(pageA, "updateTeam", () =>
      graphqlInPage(
        pageA,
        "mutation ($team: ID!, $name: String) { updateTeam(team: $team, name: $name) { id } }",
        { team, name: "Harbour crew" },
      ),
    );
    await expect.poll(() => teamSwitcher.textContent(), SLOW).toContain("Harbour crew");

    // Each change went through instance 1, and B's sockets all lived on instance 2.
    const [instance1, instance2] = cluster.instances;
    expect(await renamedSpace.headerValue(UPSTREAM_HEADER)).toBe(instance1);
    expect(await renamedTeam.headerValue(UPSTREAM_HEADER)).toBe(instance1);
    expect(upstreamsB.length).toBeGreaterThan(0);
    expect(new Set(upstreamsB)).toEqual(new Set([instance2]));
    // Without a reload or a refetch.
    expect(await pageB.evaluate(() => "sameDocument" in window)).toBe(true);
    expect(navigations).toEqual([]);
    expect(
      operationsAfter.filter((name) => ["GetProjects", "GetTeam", "GetTeams"].includes(name)),
    ).toEqual([]);
  });
});
