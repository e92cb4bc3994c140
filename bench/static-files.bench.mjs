// Serving the page shell for a client route: our service against a Node baseline started in
// the same run on the same machine. Prints throughput and latency with their ratios.
import { spawn } from "node:child_process";
import { mkdtemp, rm } from "node:fs/promises";
import { tmpdir } from "node:os";
import path from "node:path";
import { createInterface } from "node:readline";
import { measure } from "./load.mjs";

const root = path.resolve(import.meta.dirname, "..");

function start(command, args, stream) {
  const child = spawn(command, args, { stdio: ["ignore", "pipe", "pipe"] });
  return new Promise((resolve, reject) => {
    child.once("exit", (code) => reject(new Error(`${command} exited with ${code}`)));
    createInterface({ input: child[stream] }).on("line", (line) => {
      try {
        const entry = JSON.parse(line);
        if (entry.msg === "listening") resolve({ child, url: entry.url });
      } catch {
        // not a log line
      }
    });
  });
}

async function stop(child) {
  const exited = new Promise((resolve) => child.once("exit", resolve));
  child.kill("SIGTERM");
  await exited;
}

const dataDir = await mkdtemp(path.join(tmpdir(), "quorvia-bench-"));
const options = { connections: 16, durationMs: Number(process.env.BENCH_DURATION_MS ?? 3000) };

const ours = await start(
  path.join(root, "build/service/quorvia-service"),
  ["--listen", "127.0.0.1:0", "--data-dir", dataDir, "--static-dir", path.join(root, "dist")],
  "stderr",
);
const oursResult = await measure(`${ours.url}/overview/tasks`, options);
await stop(ours.child);

const baseline = await start(
  process.execPath,
  [path.join(root, "bench/baseline/static-server.mjs"), path.join(root, "dist")],
  "stdout",
);
const baselineResult = await measure(`${baseline.url}/overview/tasks`, options);
await stop(baseline.child);
await rm(dataDir, { recursive: true, force: true });

const format = (r) =>
  `${r.requestsPerSecond.toFixed(0)} req/s, p50 ${r.p50Ms.toFixed(2)} ms, p99 ${r.p99Ms.toFixed(2)} ms, ${r.errors} errors`;
console.log("static page shell, 16 keep-alive connections");
console.log(`  quorvia-service: ${format(oursResult)}`);
console.log(`  node baseline:   ${format(baselineResult)}`);
console.log(
  `  ratio: ${(oursResult.requestsPerSecond / baselineResult.requestsPerSecond).toFixed(2)}x throughput, ` +
    `p99 ${(oursResult.p99Ms / baselineResult.p99Ms).toFixed(2)}x of baseline`,
);
