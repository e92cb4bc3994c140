// The scale-out profile for suites that need several instances: scripts/run-scale in a
// directory of its own (PostgreSQL, the instances, nginx in front), stopped and removed after
// the suite whatever happened.
import { spawn, type ChildProcess } from "node:child_process";
import { chmod, mkdtemp, rm } from "node:fs/promises";
import net, { type AddressInfo } from "node:net";
import { tmpdir } from "node:os";
import path from "node:path";
import { createInterface } from "node:readline";
import { afterAll, beforeAll } from "vitest";
import { launchBrowser, type Browser } from "./browser";
import { serviceBinary, staticDir } from "./service";
import { tearDownAll } from "./teardown";

const runScale = path.resolve(import.meta.dirname, "../../scripts/run-scale");

/** The cookie that pins a browser to one instance (run-scale's PIN_COOKIE). */
export const PIN_COOKIE = "quorvia_instance";

/** The response header in which the balancer names the instance that served a request. */
export const UPSTREAM_HEADER = "x-quorvia-upstream";

export interface ScaleCluster {
  /** The balancer's address, the only one browsers use. */
  url: string;
  /** Each instance's own host:port, instance K at index K - 1, as UPSTREAM_HEADER names it. */
  instances: string[];
}

/** The run-scale script, stoppable from the moment it was started. */
export interface ScaleClusterProcess {
  /** Resolves once the balancer answers; rejects when the script gave up (it stopped what it had started). */
  ready: Promise<ScaleCluster>;
  /** Stops everything (instances drained first, then nginx, then PostgreSQL) and waits. */
  stop(): Promise<void>;
}

/** A loopback port nobody listens on at this moment. */
async function freePort(): Promise<number> {
  const server = net.createServer();
  await new Promise<void>((resolve) => server.listen(0, "127.0.0.1", resolve));
  const { port } = server.address() as AddressInfo;
  await new Promise((resolve) => server.close(resolve));
  return port;
}

/** Asks run-scale to stop (SIGTERM drains, then stops nginx and the database) and waits. */
function stopScript(child: ChildProcess): Promise<void> {
  if (child.exitCode !== null || child.signalCode !== null) return Promise.resolve();
  const exited = new Promise<void>((resolve) => child.once("exit", () => resolve()));
  child.kill("SIGTERM");
  return exited;
}

/**
 * Starts `instances` instances on a fresh PostgreSQL cluster behind nginx in `directory`, with
 * pinning by PIN_COOKIE.
 */
export async function startScaleCluster(
  directory: string,
  instances: number,
): Promise<ScaleClusterProcess> {
  const port = await freePort();
  const child = spawn(runScale, [], {
    env: {
      ...process.env,
      N: String(instances),
      PORT: String(port),
      ORIGIN: `http://127.0.0.1:${port}`,
      SCALE_DIR: directory,
      SERVICE_BINARY: serviceBinary,
      STATIC_DIR: staticDir,
      PIN_COOKIE,
    },
    stdio: ["ignore", "pipe", "pipe"],
  });
  // A test run that ends abruptly still asks the script to stop what it started.
  const stopOnExit = () => child.kill("SIGTERM");
  process.once("exit", stopOnExit);
  child.once("exit", () => process.off("exit", stopOnExit));

  const addresses: string[] = [];
  const said: string[] = [];
  createInterface({ input: child.stderr! }).on("line", (line) => {
    said.push(line);
    const started = /^run-scale: instance (\d+) at http:\/\/(\S+)/.exec(line);
    if (started) addresses[Number(started[1]) - 1] = started[2];
  });
  const ready = new Promise<ScaleCluster>((resolve, reject) => {
    child.once("error", reject);
    child.once("exit", (code) =>
      reject(new Error(`run-scale exited with ${code} before running:\n${said.join("\n")}`)),
    );
    createInterface({ input: child.stdout! }).on("line", (line) => {
      if (line.startsWith("Quorvia is running at")) {
        resolve({ url: `http://127.0.0.1:${port}`, instances: addresses });
      }
    });
  });
  // Whoever awaits `ready` sees a failure; this keeps it from going unhandled meanwhile.
  ready.catch(() => {});
  return { ready, stop: () => stopScript(child) };
}

/** A running cluster and the browsers that talk to it, each with a profile of its own. */
export interface ScaleWorkspace {
  readonly cluster: ScaleCluster;
  readonly browsers: readonly Browser[];
}

/**
 * Registers the suite's beforeAll and afterAll: the scale-out profile with `instances`
 * instances in a fresh temporary directory, and `browsers` browsers. Tear-down closes whatever
 * set-up got to, also when it failed half-way, and leaves no process or file behind.
 */
export function useScaleWorkspace(
  name: string,
  options: { instances: number; browsers: number },
): ScaleWorkspace {
  let directory: string | undefined;
  let script: ScaleClusterProcess | undefined;
  let cluster: ScaleCluster | undefined;
  const browsers: Browser[] = [];
  let setUp: Promise<void> = Promise.resolve();

  beforeAll(() => {
    setUp = (async () => {
      directory = await mkdtemp(path.join(tmpdir(), `quorvia-e2e-${name}-`));
      // As root, PostgreSQL runs as the postgres user, who must be able to enter the directory
      // to reach its cluster inside; what is secret in there is readable by its owner only.
      await chmod(directory, 0o711);
      script = await startScaleCluster(directory, options.instances);
      // The browsers start while the database and the instances do; each settles before
      // set-up ends, so that tear-down finds every browser that was launched.
      const launching = (async () => {
        for (let count = 0; count < options.browsers; count += 1) {
          browsers.push(await launchBrowser());
        }
      })();
      const [started, launched] = await Promise.allSettled([script.ready, launching]);
      if (started.status === "rejected") throw started.reason;
      if (launched.status === "rejected") throw launched.reason;
      cluster = started.value;
    })();
    return setUp;
  });

  afterAll(async () => {
    await setUp.catch(() => {});
    const steps = [
      ...browsers.map((browser) => () => browser.close()),
      () => script?.stop(),
      () => directory && rm(directory, { recursive: true, force: true }),
    ];
    await tearDownAll(steps, `the ${name} cluster`);
  });

  return {
    get cluster() {
      if (!cluster) throw new Error(`the ${name} cluster is not running (yet)`);
      return cluster;
    },
    get browsers() {
      return browsers;
    },
  };
}

/** Sends every later request of `browser` to instance `instance` (1-based) of `cluster`. */
export async function pinBrowser(
  browser: Browser,
  cluster: ScaleCluster,
  instance: number,
): Promise<void> {
  await browser.context.addCookies([
    { name: PIN_COOKIE, value: String(instance), url: cluster.url },
  ]);
}
