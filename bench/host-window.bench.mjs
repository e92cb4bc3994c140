// The desktop host against Debian's Chromium in app mode (`chromium --app=URL`, the shell users
// would otherwise get), side by side on the same signed-in page: time from launch to the first
// paint and to the dashboard's code, and the memory of all their processes after an idle spell.
//
// Both load the page from a small proxy on the address the host's main window opens (over HTTPS
// with the development certificate in the local profile). The proxy forwards to a real service,
// hands the browser the session cookies of a freshly signed-up user with the page shell, and adds
// one line to the shell that reports the first painted frame.
//
// After the figures it breaks each one's memory down by process (anonymous, file-backed and
// shared-memory PSS, and the largest mappings), to show where it goes.
//
// Settings: BENCH_IDLE_SECONDS (default 60), BENCH_HOST (default build/host/quorvia).
import { execFileSync, spawn } from "node:child_process";
import { createHash, X509Certificate } from "node:crypto";
import { existsSync, readFileSync } from "node:fs";
import { mkdtemp, readdir, readFile, rm } from "node:fs/promises";
import http from "node:http";
import https from "node:https";
import { tmpdir } from "node:os";
import path from "node:path";
import { createInterface } from "node:readline";

const root = path.resolve(import.meta.dirname, "..");
const idleSeconds = Number(process.env.BENCH_IDLE_SECONDS ?? 60);
const hostBinary = process.env.BENCH_HOST ?? path.join(root, "build/host/quorvia");
const serviceBinary = path.join(root, "build/service/quorvia-service");
const LAUNCH_TIMEOUT_MS = 60_000;

/** The origin the host's main window opens, and the certificate it trusts there, if any. */
function windowOrigin() {
  const cache = readFileSync(path.join(root, "build/CMakeCache.txt"), "utf8");
  const cached = (name) => new RegExp(`^${name}:[A-Z]+=(.*)$`, "m").exec(cache)?.[1].trim() ?? "";
  if (cached("QUORVIA_OPEN_DEV_ORIGIN") === "ON") {
    const certificate = cached("QUORVIA_DEV_CERTIFICATE");
    return {
      origin: new URL(cached("QUORVIA_DEV_ORIGIN")),
      tls: {
        cert: readFileSync(certificate),
        key: readFileSync(path.join(path.dirname(certificate), "dev-key.pem")),
      },
    };
  }
  const service = cached("QUORVIA_SERVICE_ORIGIN");
  if (!service) throw new Error("build/CMakeCache.txt names no QUORVIA_SERVICE_ORIGIN");
  return { origin: new URL(service), tls: null };
}

/** Chromium's form of a certificate to accept: Base64 of the SHA-256 of its public key. */
function publicKeyPin(certificatePem) {
  const spki = new X509Certificate(certificatePem).publicKey.export({
    type: "spki",
    format: "der",
  });
  return createHash("sha256").update(spki).digest("base64");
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
function startProxy(origin, tls, serviceUrl, sessionCookies, onMark) {
  const target = new URL(serviceUrl);
  const serve = (request, response) => {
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
  };
  const server = tls ? https.createServer(tls, serve) : http.createServer(serve);
  return new Promise((resolve, reject) => {
    server.once("error", reject);
    // No host: listens on every address, so "localhost" works whichever family it resolves to.
    server.listen(Number(origin.port || (tls ? 443 : 80)), () => resolve(server));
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

/** A process's role: Chromium's --type (browser when none), else its command name. */
async function processRole(pid) {
  // Chromium rewrites its command line into one space-separated string.
  const cmdline = (await readFile(`/proc/${pid}/cmdline`, "utf8")).split(/[\0 ]/);
  const comm = (await readFile(`/proc/${pid}/comm`, "utf8")).trim();
  if (!cmdline[0].includes("chromium") && comm !== "chromium") return comm;
  const type = cmdline.find((arg) => arg.startsWith("--type="))?.slice("--type=".length);
  const utility = cmdline.find((arg) => arg.startsWith("--utility-sub-type="));
  if (!type) return "browser";
  return utility ? `${type}:${utility.split("=")[1].split(".").at(-1)}` : type;
}

const kiB = (text, field) => Number(new RegExp(`^${field}:\\s+(\\d+)`, "m").exec(text)?.[1] ?? 0);

/** The mappings of a process holding the most PSS, merged by path ("[anon]" for none). */
async function largestMappings(pid, count) {
  const byName = new Map();
  let name = "";
  for (const line of (await readFile(`/proc/${pid}/smaps`, "utf8")).split("\n")) {
    const header = /^[0-9a-f]+-[0-9a-f]+ \S+ \S+ \S+ \S+\s*(.*)$/.exec(line);
    if (header) {
      name = header[1] || "[anon]";
      continue;
    }
    if (line.startsWith("Pss:")) byName.set(name, (byName.get(name) ?? 0) + kiB(line, "Pss"));
  }
  return [...byName]
    .sort((a, b) => b[1] - a[1])
    .slice(0, count)
    .map(([mapping, pss]) => ({ mapping: path.basename(mapping), pssMiB: pss / 1024 }));
}

/**
 * Proportional set size (shared pages split between their users) of the tree, in MiB, in total
 * and per process: anonymous, file-backed and shared-memory parts, and the largest mappings.
 */
async function treeMemory(pid) {
  let pssKiB = 0;
  let rssKiB = 0;
  const perProcess = [];
  const pids = await processTree(pid);
  for (const member of pids) {
    try {
      const rollup = await readFile(`/proc/${member}/smaps_rollup`, "utf8");
      pssKiB += kiB(rollup, "Pss");
      rssKiB += kiB(rollup, "Rss");
      perProcess.push({
        pid: member,
        role: await processRole(member),
        pssMiB: kiB(rollup, "Pss") / 1024,
        anonMiB: kiB(rollup, "Pss_Anon") / 1024,
        fileMiB: kiB(rollup, "Pss_File") / 1024,
        shmemMiB: kiB(rollup, "Pss_Shmem") / 1024,
        largest: await largestMappings(member, 3),
      });
    } catch {
      // exited meanwhile
    }
  }
  perProcess.sort((a, b) => b.pssMiB - a.pssMiB);
  return { processes: pids.length, pssMiB: pssKiB / 1024, rssMiB: rssKiB / 1024, perProcess };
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

const { origin, tls } = windowOrigin();
const dataDir = await mkdtemp(path.join(tmpdir(), "quorvia-bench-host-"));
const profileDir = await mkdtemp(path.join(tmpdir(), "quorvia-bench-chromium-"));
const service = await startService(dataDir, origin.origin);
const cookies = await signedInCookies(service.url);
const marks = new Map();
const proxy = await startProxy(origin, tls, service.url, cookies, (mark) => {
  if (!marks.has(mark)) marks.set(mark, performance.now());
});

// A fresh profile for each, as Chromium gets with its own --user-data-dir: otherwise the host's
// HTTP cache and service worker from an earlier run answer the page's requests.
const hostHome = await mkdtemp(path.join(tmpdir(), "quorvia-bench-host-home-"));
const webkitEnv = {
  XDG_DATA_HOME: path.join(hostHome, "data"),
  XDG_CACHE_HOME: path.join(hostHome, "cache"),
};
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
  ...(tls ? [`--ignore-certificate-errors-spki-list=${publicKeyPin(tls.cert)}`] : []),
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
  const breakdown = (name, r) => {
    console.log(`  ${name} per process (PSS MiB: total = anon + file + shmem; largest mappings):`);
    for (const p of r.perProcess) {
      const largest = p.largest.map((m) => `${m.mapping} ${m.pssMiB.toFixed(0)}`).join(", ");
      console.log(
        `    ${p.role.padEnd(24)} ${p.pssMiB.toFixed(0).padStart(4)} = ${p.anonMiB.toFixed(0)} + ` +
          `${p.fileMiB.toFixed(0)} + ${p.shmemMiB.toFixed(0)}  (${largest})`,
      );
    }
  };
  breakdown("quorvia host", host);
  breakdown("chromium --app", chromium);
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
  await rm(hostHome, { recursive: true, force: true });
}
