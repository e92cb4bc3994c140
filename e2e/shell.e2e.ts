import { afterAll, beforeAll, describe, expect, inject, it } from "vitest";
import { launchBrowser, type Browser } from "./support/browser";

describe("page shell served by the service", () => {
  let browser: Browser;
  const serviceUrl = inject("serviceUrl");

  beforeAll(async () => {
    browser = await launchBrowser();
  });
  afterAll(async () => {
    await browser?.close();
  });

  it("opens the origin and shows the loading screen under the product title", async () => {
    const page = await browser.context.newPage();
    // The loading screen shows only while the client boots; note that it appeared at all.
    await page.addInitScript(() => {
      const seen = () =>
        document.querySelector('[role="progressbar"][aria-label="Loading Quorvia"]') !== null;
      new MutationObserver((_changes, observer) => {
        if (!seen()) return;
        Object.assign(window, { sawLoadingScreen: true });
        observer.disconnect();
      }).observe(document, { childList: true, subtree: true });
    });
    await page.goto(serviceUrl);
    expect(await page.title()).toBe("Quorvia - All in one platform for your team and your work");
    await expect
      .poll(() => page.evaluate(() => "sawLoadingScreen" in window), { timeout: 15_000 })
      .toBe(true);
  });

  it("answers a deep client route with the same page shell", async () => {
    const page = await browser.context.newPage();
    const response = await page.goto(`${serviceUrl}/overview/tasks`);
    expect(response?.status()).toBe(200);
    expect(await page.title()).toBe("Quorvia - All in one platform for your team and your work");
  });
});
