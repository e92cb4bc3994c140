import type { Page } from "playwright-core";
import { afterAll, beforeAll, describe, expect, inject, it } from "vitest";
import { launchBrowser, type Browser } from "./support/browser";
import { SLOW } from "./support/constants";

const USER_COOKIE = encodeURIComponent(JSON.stringify({ id: "u1", teamId: "t1" }));

describe("client boot against the service", () => {
  const serviceUrl = inject("serviceUrl");
  let browser: Browser;
  const pages: Page[] = [];

  async function open(address: string) {
    const page = await browser.context.newPage();
    pages.push(page);
    await page.goto(`${serviceUrl}${address}`);
    return page;
  }

  const addressOf = (page: Page) => {
    const url = new URL(page.url());
    return url.pathname + url.search;
  };

  beforeAll(async () => {
    browser = await launchBrowser();
  });
  afterAll(async () => {
    await browser?.close();
  });

  it.each([
    ["/", "/signin"],
    ["/overview?ref=mail", "/signin?ref=mail"],
  ])("sends a signed-out visit of %s to %s", async (start, end) => {
    const page = await open(start);
    await expect.poll(() => page.getByRole("heading", { name: "Sign In" }).count(), SLOW).toBe(1);
    expect(addressOf(page)).toBe(end);
  });

  /** Opens the address with these cookies and notes the GraphQL operations the pages send. */
  async function openWithCookies(address: string, cookies: Record<string, string>) {
    await browser.context.addCookies(
      Object.entries(cookies).map(([name, value]) => ({ name, value, url: serviceUrl })),
    );
    const operations: string[] = [];
    const page = await browser.context.newPage();
    pages.push(page);
    page.on("request", (request) => {
      const body = request.method() === "POST" ? request.postDataJSON() : null;
      if (body?.operationName) operations.push(body.operationName);
    });
    await page.goto(`${serviceUrl}${address}`);
    return { page, operations };
  }

  it("signs out a page whose user cookie has no session behind it", async () => {
    try {
      const { page, operations } = await openWithCookies("/?tab=2", { user: USER_COOKIE });
      await expect.poll(() => addressOf(page), SLOW).toBe("/signin");
      await expect.poll(() => page.getByRole("heading", { name: "Sign In" }).count(), SLOW).toBe(1);
      expect(operations).toContain("GetUser");
      expect(operations).not.toContain("RefreshToken");
    } finally {
      await browser.context.clearCookies();
    }
  });

  it("refreshes a refused access token once, and signs out when the refresh is refused", async () => {
    try {
      const { page, operations } = await openWithCookies("/overview", {
        user: USER_COOKIE,
        qv_access: "not-a-token",
      });
      await expect.poll(() => addressOf(page), SLOW).toBe("/signin");
      await expect.poll(() => page.getByRole("heading", { name: "Sign In" }).count(), SLOW).toBe(1);
      expect(operations.filter((name) => name === "RefreshToken")).toEqual(["RefreshToken"]);
      expect(operations[0]).toBe("GetUser");
    } finally {
      await browser.context.clearCookies();
    }
  });

  it("registers the service worker, which then answers client routes offline", async () => {
    const page = await open("/signin");
    expect(
      await page.evaluate(async () => {
        const registration = await navigator.serviceWorker.ready;
        return registration.active?.scriptURL;
      }),
    ).toBe(`${serviceUrl}/sw.js`);
    await expect
      .poll(() => page.evaluate(() => navigator.serviceWorker.controller !== null), SLOW)
      .toBe(true);
    await browser.context.setOffline(true);
    try {
      await page.goto(`${serviceUrl}/signup/forgot`);
      await expect
        .poll(() => page.getByRole("heading", { name: "Reset Password" }).count(), SLOW)
        .toBe(1);
    } finally {
      await browser.context.setOffline(false);
    }
  });
});
