// The move to a team's own address after sign-in, for real: a test domain mapped to loopback,
// HTTPS with a certificate made here, session cookies on the parent domain, and a client built
// for that service domain.
import { execFile } from "node:child_process";
import { mkdtemp, rm } from "node:fs/promises";
import { tmpdir } from "node:os";
import path from "node:path";
import { promisify } from "node:util";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { graphqlRequest, signUpByApi } from "./support/accounts";
import { launchBrowser, type Browser } from "./support/browser";
import { PASSWORD, SLOW_THROUGH_TLS } from "./support/constants";
import { startService, type RunningService } from "./support/service";
import { makeCertificate, startTlsProxy, type TlsProxy } from "./support/tls-proxy";

const DOMAIN = "quorvia.test";
const EMAIL = "mae@quorvia.test";
const repoRoot = path.resolve(import.meta.dirname, "..");

describe("team address", () => {
  let workDir: string;
  let service: RunningService;
  let proxy: TlsProxy;
  let browser: Browser;

  beforeAll(async () => {
    workDir = await mkdtemp(path.join(tmpdir(), "quorvia-e2e-team-address-"));
    const clientDir = path.join(workDir, "client");
    const certificate = makeCertificate(workDir, DOMAIN);
    // The service reads its static files per request, so the client can be built after it
    // starts, once the proxy's port (part of the service domain here) is known.
    service = await startService(path.join(workDir, "data"), [
      ...["--dev-mail", "--cookie-domain", DOMAIN, "--static-dir", clientDir],
    ]);
    proxy = await startTlsProxy(certificate, service.url);
    await promisify(execFile)(
      "npx",
      ["vite", "build", "--outDir", clientDir, "--emptyOutDir", "--logLevel", "error"],
      { cwd: repoRoot, env: { ...process.env, VITE_SERVICE_DOMAIN: `${DOMAIN}:${proxy.port}` } },
    );
    browser = await launchBrowser([
      `--host-resolver-rules=MAP ${DOMAIN} 127.0.0.1, MAP *.${DOMAIN} 127.0.0.1`,
      `--ignore-certificate-errors-spki-list=${certificate.spkiHash}`,
    ]);
  }, 240_000);

  afterAll(async () => {
    await browser?.close();
    await proxy?.close();
    await service?.stop();
    await rm(workDir, { recursive: true, force: true });
  });

  it("signs in on the shared address and lands, once, on the team's own address", async () => {
    const session = await signUpByApi(service.url, EMAIL, PASSWORD, "Mae");
    await graphqlRequest(
      service.url,
      "mutation ($team: ID!, $url: String) { updateTeam(team: $team, url: $url) { id url } }",
      { team: session.teamId, url: "acme" },
      session.cookies,
    );

    const shared = `https://app.${DOMAIN}:${proxy.port}`;
    const team = `https://acme.${DOMAIN}:${proxy.port}`;
    const page = await browser.context.newPage();
    const pagesLoaded: string[] = [];
    page.on("framenavigated", (frame) => {
      if (frame === page.mainFrame()) pagesLoaded.push(new URL(frame.url()).origin);
    });

    await page.goto(`${shared}/signin`);
    await page.getByPlaceholder("Enter your email").fill(EMAIL);
    await page.getByPlaceholder("Enter your password").fill(PASSWORD);
    await page.getByRole("button", { name: "Sign In" }).click();

    await expect.poll(() => new URL(page.url()).origin, SLOW_THROUGH_TLS).toBe(team);
    await expect.poll(() => new URL(page.url()).pathname, SLOW_THROUGH_TLS).toBe("/overview");
    // Signed in there through the parent domain's cookies: the account menu is shown.
    await expect
      .poll(() => page.getByRole("button", { name: /profile/i }).count(), SLOW_THROUGH_TLS)
      .toBe(1);
    const cookies = await browser.context.cookies(team);
    expect(cookies.find((cookie) => cookie.name === "user")?.domain).toBe(`.${DOMAIN}`);

    // Settled: no further move once the page is at the team's address.
    await page.waitForTimeout(1500);
    expect(pagesLoaded.filter((origin) => origin === team).length).toBeGreaterThanOrEqual(1);
    expect(new URL(page.url()).origin).toBe(team);
    const movesAfterLanding = pagesLoaded.slice(pagesLoaded.indexOf(team));
    expect(movesAfterLanding.every((origin) => origin === team)).toBe(true);
  });
});
