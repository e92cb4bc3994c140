import { mkdir } from "node:fs/promises";
import path from "node:path";
import type { Page } from "playwright-core";
import { afterAll, beforeAll, describe, expect, inject, it } from "vitest";
import { launchBrowser, type Browser } from "./support/browser";
import { startDevServer, type RunningDevServer } from "./support/dev-server";
import { tearDownAll } from "./support/teardown";

const SCREENSHOT_DIR = path.resolve(import.meta.dirname, "../build/reports");

const SECTIONS = [
  "Button",
  "ButtonIcon",
  "Input",
  "Checkbox and Switch",
  "Badge",
  "Avatar",
  "Dialog",
  "DropdownMenu and ContextMenu",
  "Tooltip and Popover",
  "Toast",
  "Tabs, Accordion and Collapsible",
  "Progress, Skeleton and Separator",
  "Sidebar themes",
  "Icon",
];

// The gallery is a development page: the dev server serves it, the release build leaves it out.
describe("kit gallery in Chromium", () => {
  const serviceUrl = inject("serviceUrl");
  let devServer: RunningDevServer | undefined;
  let browser: Browser | undefined;
  let page: Page;
  const outsideRequests: string[] = [];
  const failedRequests: string[] = [];

  /** Opens a page that notes every request leaving its own origin, and every one that fails. */
  async function openPage(address: string) {
    const opened = await browser!.context.newPage();
    await opened.setViewportSize({ width: 1280, height: 900 });
    const origin = new URL(address).origin;
    opened.on("request", (request) => {
      const url = request.url();
      if (new URL(url).origin !== origin && !/^(data|blob):/.test(url)) outsideRequests.push(url);
    });
    opened.on("response", (response) => {
      if (response.status() >= 400) failedRequests.push(`${response.status()} ${response.url()}`);
    });
    await opened.goto(address);
    return opened;
  }

  beforeAll(async () => {
    devServer = await startDevServer("gallery.html");
    browser = await launchBrowser();
    await mkdir(SCREENSHOT_DIR, { recursive: true });
    page = await openPage(`${devServer.url}/gallery.html`);
  });
  afterAll(async () => {
    await tearDownAll([() => browser?.close(), () => devServer?.close()], "the kit gallery");
  });

  it("is left out of the release build", async () => {
    // The service answers a path it has no file for with 404 (a dotted last segment is a file).
    const response = await fetch(`${serviceUrl}/gallery.html`);
    expect(response.status).toBe(404);
  });

  it("shows every component of the kit", async () => {
    for (const name of SECTIONS) {
      await expect
        .poll(() => page.getByRole("heading", { name, exact: true, level: 2 }).count())
        .toBe(1);
    }
    expect(await page.locator(".kit-gallery__icons li").count()).toBeGreaterThan(140);
    // An avatar whose picture cannot load shows its fallback, without asking for a missing file.
    const fallback = page.locator(".tindral-avatar__fallback").filter({ hasText: /^A$/ });
    await expect.poll(() => fallback.count()).toBe(1);
    expect(failedRequests).toEqual([]);
  });

  it("opens a dialog that keeps the focus inside and gives it back on Escape", async () => {
    const trigger = page.getByRole("button", { name: "Open light dialog" });
    await trigger.click();
    const dialog = page.getByRole("dialog", { name: "Rename the project" });
    await expect.poll(() => dialog.isVisible()).toBe(true);
    for (let step = 0; step < 4; step++) {
      await page.keyboard.press("Tab");
      expect(await dialog.evaluate((node) => node.contains(document.activeElement))).toBe(true);
    }
    await page.keyboard.press("Escape");
    await expect.poll(() => dialog.count()).toBe(0);
    // Focus comes back once the dialog has unmounted, which may be a frame later.
    await expect.poll(() => trigger.evaluate((node) => node === document.activeElement)).toBe(true);
  });

  it("submits the creation dialog of openDialog with Enter", async () => {
    await page.getByRole("button", { name: "Open creation dialog" }).click();
    await page.keyboard.type("Roadmap");
    await page.keyboard.press("Enter");
    await expect
      .poll(() => page.getByTestId("created-section").textContent())
      .toBe("Created: Roadmap");
    expect(await page.getByRole("dialog").count()).toBe(0);
  });

  it("opens a menu and chooses in it with the keyboard alone", async () => {
    await page.getByRole("button", { name: "Open menu" }).focus();
    await page.keyboard.press("Enter");
    const focused = () => page.evaluate(() => document.activeElement?.textContent?.trim());
    // Opening from the keyboard focuses the first item; the sub-menu opens to the right and
    // the disabled "Archive" is skipped on the way.
    await expect.poll(focused).toBe("Rename");
    for (const [key, next] of [
      ["ArrowDown", "Duplicate"],
      ["ArrowDown", "Move to"],
      ["ArrowRight", "Backlog"],
      ["ArrowDown", "Done"],
      ["ArrowLeft", "Move to"],
      ["ArrowDown", "Delete"],
      ["ArrowUp", "Move to"],
    ]) {
      await page.keyboard.press(key);
      await expect.poll(focused).toBe(next);
    }
    // Re-entering the sub-menu may land on the item focused last time, so go Home from there.
    await page.keyboard.press("ArrowRight");
    await expect.poll(() => page.getByRole("menu").count()).toBe(2);
    await page.keyboard.press("Home");
    await expect.poll(focused).toBe("Backlog");
    await page.keyboard.press("ArrowDown");
    await expect.poll(focused).toBe("Done");
    await page.keyboard.press("Enter");
    await expect.poll(() => page.getByTestId("menu-choice").textContent()).toBe("Chosen: Done");
    expect(await page.getByRole("menu").count()).toBe(0);
  });

  it("opens the context menu from the keyboard", async () => {
    await page.getByText("Right-click here").focus();
    await page.keyboard.press("Shift+F10");
    await expect.poll(() => page.getByRole("menu").count()).toBe(1);
    await page.keyboard.press("Enter");
    await expect.poll(() => page.getByTestId("menu-choice").textContent()).toBe("Chosen: Open");
  });

  it("shows a toast", async () => {
    await page.getByRole("button", { name: "Warning toast" }).click();
    const toast = page.locator(".tindral-toast", { hasText: "Meeting past" });
    await expect.poll(() => toast.isVisible()).toBe(true);
    expect(await toast.getAttribute("data-variant")).toBe("warning");
  });

  it("switches to the dark theme and back", async () => {
    const background = () => page.evaluate(() => getComputedStyle(document.body).backgroundColor);
    await page.evaluate(() => window.scrollTo(0, 0));
    await page.screenshot({ path: path.join(SCREENSHOT_DIR, "kit-gallery-light.png") });
    expect(await background()).toBe("rgb(245, 245, 245)");

    await page.getByRole("switch", { name: "Dark theme" }).click();
    expect(await page.evaluate(() => document.documentElement.dataset.theme)).toBe("dark");
    expect(await background()).toBe("rgb(33, 33, 33)");
    await page.screenshot({ path: path.join(SCREENSHOT_DIR, "kit-gallery-dark.png") });

    await page.getByRole("switch", { name: "Dark theme" }).press("Space");
    expect(await page.evaluate(() => document.documentElement.dataset.theme)).toBe("light");
  });

  it("sends no request outside the service with the default settings", async () => {
    const app = await openPage(serviceUrl);
    await expect
      .poll(() => app.getByRole("heading", { name: "Sign In" }).count(), { timeout: 15_000 })
      .toBe(1);
    // Analytics and the support chat start from idle callbacks; give them their time.
    await app.waitForTimeout(3500);
    expect(await app.evaluate(() => document.querySelectorAll("script[src^='http']").length)).toBe(
      0,
    );
    expect(outsideRequests).toEqual([]);
  });
});
