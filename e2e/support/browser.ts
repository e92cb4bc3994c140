import { mkdtemp, rm } from "node:fs/promises";
import { tmpdir } from "node:os";
import path from "node:path";
import { chromium, type BrowserContext } from "playwright-core";

/** Flags that keep Chromium off the network it cannot reach here and away from GPU and sandbox. */
export const CHROMIUM_ARGS = [
  "--no-sandbox",
  "--disable-gpu",
  "--disable-background-networking",
  "--disable-component-update",
  "--disable-sync",
  "--no-first-run",
  "--disable-quic",
];

export interface Browser {
  context: BrowserContext;
  close(): Promise<void>;
}

/**
 * Debian's Chromium, headless, with a fresh profile directory removed on close. `extraArgs`
 * add to the flags, for tests that map host names or trust a certificate of their own.
 */
export async function launchBrowser(extraArgs: string[] = []): Promise<Browser> {
  const userDataDir = await mkdtemp(path.join(tmpdir(), "quorvia-chromium-"));
  const context = await chromium.launchPersistentContext(userDataDir, {
    executablePath: process.env.QUORVIA_CHROMIUM ?? "/usr/bin/chromium",
    headless: true,
    args: [...CHROMIUM_ARGS, ...extraArgs],
  });
  return {
    context,
    close: async () => {
      await context.close();
      await rm(userDataDir, { recursive: true, force: true });
    },
  };
}
