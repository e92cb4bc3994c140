import { describe, expect, it } from "vitest";
import { signUpInPage } from "./support/accounts";
import { PASSWORD, SLOW } from "./support/constants";
import { useWorkspace } from "./support/workspace";

const EMAIL = "ada@quorvia.test";

describe("signed-in boot", () => {
  const workspace = useWorkspace("signed-in", { serviceArgs: ["--dev-mail"], browsers: 1 });

  it("lands on the overview with the query kept, without a toast for features not offered yet", async () => {
    const page = await workspace.browser.context.newPage();
    await page.goto(`${workspace.service.url}/signin`);
    await signUpInPage(page, EMAIL, PASSWORD, "Ada");

    const notAvailable = new Set<string>();
    page.on("response", async (response) => {
      if (response.request().method() !== "POST") return;
      const body = await response.json().catch(() => null);
      for (const error of body?.errors ?? []) {
        if (error.extensions?.code === "NOT_AVAILABLE") notAvailable.add(error.message);
      }
    });

    await page.goto(`${workspace.service.url}/?tab=2`);
    await expect
      .poll(() => new URL(page.url()).pathname + new URL(page.url()).search, SLOW)
      .toBe("/overview?tab=2");
    await expect.poll(() => page.getByRole("heading", { name: "Tasks" }).count(), SLOW).toBe(1);

    // Several lists of the first screen belong to features this service does not offer yet:
    // they are logged, not shown to the person as failures.
    await expect.poll(() => notAvailable.size, SLOW).toBeGreaterThan(0);
    await page.waitForTimeout(500);
    for (const message of notAvailable) {
      expect(await page.locator(".tindral-toast", { hasText: message }).count()).toBe(0);
    }
  });

  it("refetches the watched queries once the socket is back after the service restarts", async () => {
    const page = await workspace.browser.context.newPage();
    await page.goto(`${workspace.service.url}/signin`);
    await signUpInPage(page, "grace@quorvia.test", PASSWORD, "Grace");
    await page.goto(`${workspace.service.url}/overview`);
    await expect.poll(() => new URL(page.url()).pathname, SLOW).toBe("/overview");

    const socketOpened = () => page.waitForEvent("websocket", { timeout: 15_000 }).then(() => true);
    // The page subscribes on boot; wait for its socket before pulling the service away.
    await expect.poll(() => page.evaluate(() => document.readyState), SLOW).toBe("complete");
    const afterRestart: string[] = [];
    const reopened = socketOpened();
    const stopped = await workspace.restart([], () =>
      page.on("request", (request) => {
        if (request.method() !== "POST") return;
        const operation = (request.postDataJSON() as { operationName?: string } | null)
          ?.operationName;
        if (operation) afterRestart.push(operation);
      }),
    );
    expect(stopped).toBe(0);

    expect(await reopened).toBe(true);
    await expect.poll(() => afterRestart.includes("GetUser"), SLOW).toBe(true);
  });
});
