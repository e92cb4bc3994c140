// The scale-out profile for a benchmark: scripts/run-scale (PostgreSQL, the instances, nginx)
// in a temporary directory of its own, stopped and removed afterwards.
import { spawn } from "node:child_process";
import { readdirSync, readFileSync } from "node:fs";
import { chmod, mkdtemp, readFile, rm } from "node:fs/promises";
import net from "node:net";
import { tmpdir } from "node:os";
import path from "node:path";
import { createInterface } from "node:readline";

const root = path.resolve(import.meta.dirname, "..");

// ---- CPU time, from /proc ----

/** { pid, ppid, ms }: a process's own user and system CPU time, and with its reaped children. */
function processStat(pid) {
  try {
    const stat = readFileSync(`/proc/${pid}/stat`, "utf8");
    const fields = stat.slice(stat.lastIndexOf(")") + 2).split(" ");
    // USER_HZ is 100 on Linux: ticks of 10 ms.
    const ticks = (index) => Number(fields[index]) * 10;
    return {
      pid,
      ppid: Number(fields[1]),
      ownMs: ticks(11) + ticks(12),
      reapedMs: ticks(13) + ticks(14),
    };
  } catch {
    return null; // gone meanwhile
  }
}

/**
 * CPU milliseconds used so far by the process `root` and everything below it: the live
 * processes' own time, and the time of children that ended and were reaped (PostgreSQL's
 * backends come and go).
 */
export function treeCpuMs(root) {
  const stats = readdirSync("/proc")
    .filter((name) => /^\d+$/.test(name))
    .map((name) => processStat(Number(name)))
    .filter(Boolean);
  const children = new Map();
  for (const stat of stats) {
    if (!children.has(stat.ppid)) children.set(stat.ppid, []);
    children.get(stat.ppid).push(stat);
  }
  const top = stats.find((stat) => stat.pid === root);
  if (!top) return 0;
  let total = 0;
  const waiting = [top];
  while (waiting.length > 0) {
    const stat = waiting.pop();
    total += stat.ownMs + stat.reapedMs;
    waiting.push(...(children.get(stat.pid) ?? []));
  }
  return total;
}

async function freePort() {
  const server = net.createServer();
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  const { port } = server.address();
  await new Promise((resolve) => server.close(resolve));
  return port;
}

/**
 * Starts `instances` instances of `serviceBinary` on a fresh PostgreSQL cluster behind nginx.
 * Resolves to { url, instances (host:port each), stop(), cpuMs() } once the balancer answers;
 * stop() drains the instances, stops nginx and the database and removes the directory. A run that
 * ends without calling it still asks the script to stop on the way out.
 */
export async function startScaleCluster({ instances, serviceBinary }) {
  const directory = await mkdtemp(path.join(tmpdir(), "quorvia-bench-scale-"));
  // As root, PostgreSQL runs as the postgres user, who must be able to enter the directory.
  await chmod(directory, 0o711);
  const port = await freePort();
  const child = spawn(path.join(root, "scripts/run-scale"), [], {
    env: {
      ...process.env,
      N: String(instances),
      PORT: String(port),
      ORIGIN: `http://127.0.0.1:${port}`,
      SCALE_DIR: directory,
      SERVICE_BINARY: serviceBinary,
      STATIC_DIR: path.join(root, "dist"),
    },
    stdio: ["ignore", "pipe", "pipe"],
  });
  const stopOnExit = () => child.kill("SIGTERM");
  process.once("exit", stopOnExit);
  const exited = new Promise((resolve) => child.once("exit", resolve));

  const addresses = [];
  const instancePids = [];
  const said = [];
  createInterface({ input: child.stderr }).on("line", (line) => {
    said.push(line);
    const started = /^run-scale: instance (\d+) at http:\/\/(\S+) \(pid (\d+)/.exec(line);
    if (started) {
      addresses[Number(started[1]) - 1] = started[2];
      instancePids[Number(started[1]) - 1] = Number(started[3]);
    }
  });
  const stop = async () => {
    if (child.exitCode === null && child.signalCode === null) child.kill("SIGTERM");
    await exited;
    process.off("exit", stopOnExit);
    await rm(directory, { recursive: true, force: true });
  };
  try {
    await new Promise((resolve, reject) => {
      child.once("error", reject);
      child.once("exit", (code) =>
        reject(new Error(`run-scale exited with ${code} before running:\n${said.join("\n")}`)),
      );
      createInterface({ input: child.stdout }).on("line", (line) => {
        if (line.startsWith("Quorvia is running at")) resolve();
      });
    });
  } catch (error) {
    await stop();
    throw error;
  }
  // The first line of each pid file is the server's (the postmaster's, nginx's master's) pid.
  const pidIn = async (file) => Number((await readFile(file, "utf8")).split("\n")[0]);
  const postgresPid = await pidIn(path.join(directory, "postgres/data/postmaster.pid"));
  const nginxPid = await pidIn(path.join(directory, "nginx/nginx.pid"));
  return {
    url: `http://127.0.0.1:${port}`,
    instances: addresses,
    directory,
    stop,
    /** CPU milliseconds used so far by the instances, PostgreSQL and nginx. */
    cpuMs: () => ({
      instances: instancePids.reduce((sum, pid) => sum + treeCpuMs(pid), 0),
      postgres: treeCpuMs(postgresPid),
      nginx: treeCpuMs(nginxPid),
    }),
  };
}
