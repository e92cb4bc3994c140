// The desktop host against Debian's Chromium in app mode (`chromium --app=URL`, the shell users
// would otherwise get), side by side on the same signed-in page: time from launch to the first
// paint and to the dashboard's code, and the memory of all their processes after an idle spell.
//
// Both load the page from a small proxy on the host's compiled-in origin. The proxy forwards to
// a real service, hands the browser the session cookies of a freshly signed-up user with the
// page shell, and adds one line to the shell that reports the first painted frame.
//
// Settings: BENCH_IDLE_SECONDS (default 60), BENCH_HOST (default build/host/quorvia).
import { execFileSync, spawn } from "node:child_process";
import { existsSync, readFileSync } from "node:fs";
import { mkdtemp, readdir, readFile, rm } from "node:fs/promises";
import http from "node:http";
import { tmpdir } from "node:os";
import path from "node:path";
import { createInterface } from "node:readline";

const root = path.resolve(import.meta.dirname, "..");
const idleSeconds = Number(process.env.BENCH_IDLE_SECONDS ?? 60);
const hostBinary = process.env.BENCH_HOST ?? path.join(root, "build/host/quorvia");
const serviceBinary = path.join(root, "build/service/quorvia-service");
const LAUNCH_TIMEOUT_MS = 60_000;

function compiledOrigin() {
  const cache = readFileSync(path.join(root, "build/CMakeCache.txt"), "utf8");
  const match = /^QUORVIA_SERVICE_ORIGIN:STRING=(.*)$/m.exec(cache);
  if (!match) throw new Error("build/CMakeCache.txt names no QUORVIA_SERVICE_ORIGIN");
  return new URL(match[1].trim());
}

function startService(dataDir, pageOrigin) {
  const child = spawn(
    serviceBinary,
    [
      ...[
        "--listen",
        "127.0.0.1:0",
        "--data-dir",
        dataDir,
        "--static-dir",
        path.join(root, "dist"),
      ],
      ...["--origin", pageOrigin, "--dev-mail"],
    ],
    { stdio: ["ignore", "ignore", "pipe"] },
  );
  return new Promise((resolve, reject) => {
    child.once("exit", (code) => reject(new Error(`the service exited with ${code}`)));
    createInterface({ input: child.stderr }).on("line", (line) => {
      try {
        const entry = JSON.parse(line);
        if (entry.msg === "listening") resolve({ child, url: entry.url });
      } catch {
        // not a log line
      }
    });
  });
}

async function graphql(serviceUrl, query, variables, cookies = []) {
  const response = await fetch(`${serviceUrl}/graphql`, {
    method: "POST",
    headers: { "content-type": "application/json", cookie: cookies.join("; ") },
    body: JSON.stringify({ query, variables }),
  });
  const body = await response.json();
  if (body.errors) throw new Error(`${query.slice(0, 40)}: ${JSON.stringify(body.errors)}`);
  return { body, setCookies: response.headers.getSetCookie() };
}

/** Signs a user up and confirms the address; returns the session's Set-Cookie lines. */
async function signedInCookies(serviceUrl) {
  const email = "bench@quorvia.test";
  await graphql(
    serviceUrl,
    "mutation ($email: String, $password: String, $firstname: String) { setUserBasic(email: $email, password: $password, firstname: $firstname) { token } }",
    { email, password: "bench password 1234", firstname: "Bench" },
  );
  const outbox = await (await fetch(`${serviceUrl}/api/dev/mail?to=${email}`)).text();
  const token = /[?&]token=([^&"\\\s]+)/.exec(outbox);
  if (!token) throw new Error(`no confirmation link in ${outbox}`);
  const { setCookies } = await graphql(
    serviceUrl,
    "query ($email: String!, $token: String!) { verifyAccount(email: $email, token: $token) { token } }",
    { email, token: decodeURIComponent(token[1]) },
  );
  return setCookies;
}

const PAINT_PROBE =
  "<script>requestAnimationFrame(() => setTimeout(() => fetch('/__bench/painted', { method: 'POST' })));</script>";

/** The proxy on the compiled-in origin. `marks` receives "painted" and "dashboard" times. */
function startProxy(origin, serviceUrl, sessionCookies, onMark) {
  const target = new URL(serviceUrl);
  const server = http.createServer((request, response) => {
    if (request.url === "/__bench/painted") {
      onMark("painted");
      response.writeHead(204).end();
      return;
    }
    if (/\/assets\/Dashboard-[^/]*\.js$/.test(request.url ?? "")) onMark("dashboard");
    const upstream = http.request(
      {
        host: target.hostname,
        port: target.port,
        path: request.url,
        method: request.method,
        headers: { ...request.headers, host: target.host },
      },
      (answer) => {
        const isShell = (answer.headers["content-type"] ?? "").startsWith("text/html");
        if (!isShell) {
          response.writeHead(answer.statusCode ?? 502, answer.headers);
          answer.pipe(response);
          return;
        }
        const chunks = [];
        answer.on("data", (chunk) => chunks.push(chunk));
        answer.on("end", () => {
          const html = Buffer.concat(chunks)
            .toString("utf8")
            .replace("</body>", `${PAINT_PROBE}</body>`);
          const headers = { ...answer.headers, "set-cookie": sessionCookies };
          delete headers["content-length"];
          delete headers["content-encoding"];
          response.writeHead(answer.statusCode ?? 502, headers);
          response.end(html);
        });
      },
    );
    upstream.on("error", () => response.writeHead(502).end());
    request.pipe(upstream);
  });
  return new Promise((resolve, reject) => {
    server.once("error", reject);
    // No host: listens on every address, so "localhost" works whichever family it resolves to.
    server.listen(Number(origin.port || 80), () => resolve(server));
  });
}

/** Every process descending from pid, pid included. */
async function processTree(pid) {
  const parents = new Map();
  for (const entry of await readdir("/proc")) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = await readFile(`/proc/${entry}/stat`, "utf8");
      const fields = stat.slice(stat.lastIndexOf(")") + 2).split(" ");
      parents.set(Number(entry), Number(fields[1]));
    } catch {
      // exited meanwhile
    }
  }
  const tree = [pid];
  for (let i = 0; i < tree.length; i += 1) {
    for (const [child, parent] of parents) if (parent === tree[i]) tree.push(child);
  }
  return tree;
}

/** Proportional set size (shared pages split between their users) of the tree, in MiB. */
async function treeMemory(pid) {
  let pssKiB = 0;
  let rssKiB = 0;
  const pids = await processTree(pid);
  for (const member of pids) {
    try {
      const rollup = await readFile(`/proc/${member}/smaps_rollup`, "utf8");
      pssKiB += Number(/^Pss:\s+(\d+)/m.exec(rollup)?.[1] ?? 0);
      rssKiB += Number(/^Rss:\s+(\d+)/m.exec(rollup)?.[1] ?? 0);
    } catch {
      // exited meanwhile
    }
  }
  return { processes: pids.length, pssMiB: pssKiB / 1024, rssMiB: rssKiB / 1024 };
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

async function measureLaunch(name, command, args, env, marks) {
  marks.clear();
  const started = performance.now();
  const child = spawn(command, args, { stdio: "ignore", env: { ...process.env, ...env } });
  const deadline = started + LAUNCH_TIMEOUT_MS;
  while (!(marks.has("painted") && marks.has("dashboard"))) {
    if (performance.now() > deadline) {
      child.kill("SIGKILL");
      throw new Error(`${name} did not show the page within ${LAUNCH_TIMEOUT_MS / 1000} s`);
    }
    if (child.exitCode !== null) throw new Error(`${name} exited with ${child.exitCode}`);
    await sleep(10);
  }
  const paintMs = marks.get("painted") - started;
  const dashboardMs = marks.get("dashboard") - started;
  await sleep(idleSeconds * 1000);
  const memory = await treeMemory(child.pid);
  const exited = new Promise((resolve) => child.once("exit", resolve));
  child.kill("SIGTERM");
  await Promise.race([exited, sleep(5000)]);
  for (const pid of await processTree(child.pid)) {
    try {
      process.kill(pid, "SIGKILL");
    } catch {
      // already gone
    }
  }
  return { paintMs, dashboardMs, ...memory };
}

if (!process.env.DISPLAY) throw new Error("no display: run this benchmark under xvfb-run");
for (const binary of [hostBinary, serviceBinary, "/usr/bin/chromium"]) {
  if (!existsSync(binary)) throw new Error(`${binary} is missing; run make build first`);
}

const origin = compiledOrigin();
const dataDir = await mkdtemp(path.join(tmpdir(), "quorvia-bench-host-"));
const profileDir = await mkdtemp(path.join(tmpdir(), "quorvia-bench-chromium-"));
const service = await startService(dataDir, origin.origin);
const cookies = await signedInCookies(service.url);
const marks = new Map();
const proxy = await startProxy(origin, service.url, cookies, (mark) => {
  if (!marks.has(mark)) marks.set(mark, performance.now());
});

const webkitEnv = {};
try {
  execFileSync("bwrap", ["--ro-bind", "/", "/", "--dev", "/dev", "--proc", "/proc", "true"], {
    stdio: "ignore",
  });
} catch {
  webkitEnv.WEBKIT_DISABLE_SANDBOX_THIS_IS_DANGEROUS = "1";
}
const chromiumArgs = [
  `--app=${origin.origin}/`,
  `--user-data-dir=${profileDir}`,
  "--no-first-run",
  "--no-default-browser-check",
  "--password-store=basic",
  "--window-size=1600,900",
  ...(process.getuid?.() === 0 ? ["--no-sandbox"] : []),
];

try {
  console.log(`host against chromium --app, signed-in page, ${idleSeconds} s idle`);
  const host = await measureLaunch("the host", hostBinary, [], webkitEnv, marks);
  const chromium = await measureLaunch("chromium", "/usr/bin/chromium", chromiumArgs, {}, marks);
  const row = (name, r) =>
    `  ${name}: first paint ${r.paintMs.toFixed(0)} ms, dashboard code ${r.dashboardMs.toFixed(0)} ms, ` +
    `${r.processes} processes, PSS ${r.pssMiB.toFixed(0)} MiB (RSS ${r.rssMiB.toFixed(0)} MiB)`;
  console.log(row("quorvia host    ", host));
  console.log(row("chromium --app  ", chromium));
  console.log(
    `  ratio (host / chromium): first paint ${(host.paintMs / chromium.paintMs).toFixed(2)}x, ` +
      `dashboard ${(host.dashboardMs / chromium.dashboardMs).toFixed(2)}x, ` +
      `memory ${(host.pssMiB / chromium.pssMiB).toFixed(2)}x (goal: at most 0.5x, start no slower)`,
  );
  const hostSize = execFileSync("du", ["-k", hostBinary]).toString().split("\t")[0];
  console.log(
    `  host package: ${(Number(hostSize) / 1024).toFixed(1)} MiB (${path.basename(hostBinary)}, client embedded)`,
  );
} finally {
  proxy.close();
  service.child.kill("SIGTERM");
  await rm(dataDir, { recursive: true, force: true });
  await rm(profileDir, { recursive: true, force: true });
}
