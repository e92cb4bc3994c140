import { mkdtemp, rm } from "node:fs/promises";
import { tmpdir } from "node:os";
import path from "node:path";
import { afterAll, beforeAll } from "vitest";
import { launchBrowser, type Browser } from "./browser";
import { startService, type RunningService } from "./service";
import { tearDownAll } from "./teardown";

export interface WorkspaceOptions {
  /** Flags for the service besides its address and directories. */
  serviceArgs?: string[];
  /** How many browsers to launch; each has a profile of its own. */
  browsers?: number;
}

/** A service on a data directory of its own, and the browsers that talk to it. */
export interface Workspace {
  readonly dataDir: string;
  readonly service: RunningService;
  /** The first browser. */
  readonly browser: Browser;
  readonly browsers: readonly Browser[];
  /**
   * Stops the service and starts it again on the same address and data directory, with the
   * workspace's flags and `extraArgs`. Resolves to the exit code of the stopped one.
   * `whileStopped` runs in between, for tests that watch what happens once it is gone.
   */
  restart(extraArgs?: string[], whileStopped?: () => void): Promise<number | null>;
}

/**
 * Registers the suite's beforeAll and afterAll: a fresh data directory, the service on it and
 * `browsers` browsers. The fields are there once the tests run; tear-down closes whatever
 * set-up got to, also when it failed half-way.
 */
export function useWorkspace(name: string, options: WorkspaceOptions = {}): Workspace {
  const serviceArgs = options.serviceArgs ?? [];
  let dataDir: string | undefined;
  let service: RunningService | undefined;
  const browsers: Browser[] = [];
  let setUp: Promise<void> = Promise.resolve();

  const ready = <T>(value: T | undefined, what: string): T => {
    if (value === undefined) throw new Error(`the ${name} workspace has no ${what} (yet)`);
    return value;
  };

  beforeAll(() => {
    setUp = (async () => {
      dataDir = await mkdtemp(path.join(tmpdir(), `quorvia-e2e-${name}-`));
      service = await startService(dataDir, serviceArgs);
      // One after the other, so that each one launched is there to close.
      for (let count = 0; count < (options.browsers ?? 0); count += 1) {
        browsers.push(await launchBrowser());
      }
    })();
    return setUp;
  });

  afterAll(async () => {
    // A set-up cut short by its timeout may still be launching something.
    await setUp.catch(() => {});
    // Browsers first, so that no page sees the service go away; every step runs even when an
    // earlier one failed.
    const steps = [
      ...browsers.map((browser) => () => browser.close()),
      () => service?.stop(),
      () => dataDir && rm(dataDir, { recursive: true, force: true }),
    ];
    await tearDownAll(steps, `the ${name} workspace`);
  });

  return {
    get dataDir() {
      return ready(dataDir, "data directory");
    },
    get service() {
      return ready(service, "running service");
    },
    get browser() {
      return ready(browsers[0], "browser");
    },
    get browsers() {
      return browsers;
    },
    async restart(extraArgs = [], whileStopped) {
      const stopped = ready(service, "running service");
      const address = new URL(stopped.url).host;
      const code = await stopped.stop();
      service = undefined;
      whileStopped?.();
      service = await startService(ready(dataDir, "data directory"), [
        ...serviceArgs,
        ...extraArgs,
        "--listen",
        address,
      ]);
      return code;
    },
  };
}
