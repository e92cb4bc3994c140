// A throwaway PostgreSQL cluster for a benchmark, through scripts/pg-cluster: made in a new
// directory under the temporary directory (where the server's own user can reach it when we
// run as root), on a free loopback port. Every cluster started is stopped and removed when the
// process exits, whichever way it exits.
import { execFile, execFileSync } from "node:child_process";
import { existsSync, readdirSync, readFileSync, rmSync } from "node:fs";
import { mkdtemp, rm } from "node:fs/promises";
import net from "node:net";
import { tmpdir } from "node:os";
import path from "node:path";
import { promisify } from "node:util";

const script = path.resolve(import.meta.dirname, "../scripts/pg-cluster");
const run = promisify(execFile);

// Directories of the clusters still running.
const running = new Set();

function hasServerRunning(dir) {
  return existsSync(path.join(dir, "data", "postmaster.pid"));
}

process.on("exit", () => {
  for (const dir of running) {
    try {
      if (hasServerRunning(dir)) execFileSync(script, ["kill", dir], { stdio: "ignore" });
    } catch (error) {
      process.stderr.write(`pg-cluster: could not stop the cluster in ${dir}: ${error.message}\n`);
    }
    rmSync(dir, { recursive: true, force: true });
  }
});
// A signal ends the run through process.exit, so that the handler above still runs.
for (const [signal, code] of [
  ["SIGINT", 130],
  ["SIGTERM", 143],
]) {
  process.on(signal, () => process.exit(code));
}

function freePort() {
  return new Promise((resolve, reject) => {
    const server = net.createServer();
    server.once("error", reject);
    server.listen(0, "127.0.0.1", () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
  });
}

// Starts a new cluster; returns { dir, url }. The URL holds the database password: pass it
// on in files readable by their owner only or in a child's environment, never as an argument.
export async function startCluster() {
  const dir = await mkdtemp(path.join(tmpdir(), "quorvia-bench-pg-"));
  running.add(dir);
  const { stdout } = await run(script, ["start", dir, String(await freePort())]);
  return { dir, url: stdout.trim().split("\n").at(-1) };
}

// Stops the cluster at once (its data is thrown away) and removes its directory.
export async function stopCluster({ dir }) {
  await run(script, ["kill", dir]);
  running.delete(dir);
  await rm(dir, { recursive: true, force: true });
}

// User plus system CPU time, in ms, that the server and its live backends have used so far
// (from /proc; USER_HZ is 100 on Linux). Connections that closed in between are not counted:
// measure across a stretch where the clients keep theirs open.
export function clusterCpuMs({ dir }) {
  const postmaster = readFileSync(path.join(dir, "data", "postmaster.pid"), "utf8").split("\n")[0];
  let ticks = 0;
  for (const entry of readdirSync("/proc")) {
    if (!/^\d+$/.test(entry)) continue;
    let stat;
    try {
      stat = readFileSync(`/proc/${entry}/stat`, "utf8");
    } catch {
      continue; // gone in between
    }
    const fields = stat.slice(stat.lastIndexOf(")") + 2).split(" ");
    if (entry === postmaster || fields[1] === postmaster) {
      ticks += Number(fields[11]) + Number(fields[12]);
    }
  }
  return ticks * 10;
}
