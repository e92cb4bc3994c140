// The GraphQL API: our service against a graphql-js + graphql-ws baseline on Node, started in
// the same run over a copy of the same SQLite file. Measures (a) the client's start-up queries
// (GetUser + GetTeam + GetUsers in one request) on a 200-member team under keep-alive load and
// (b) how fast one rename reaches 500 sockets subscribed to subUser. Prints both with ratios,
// and each server's CPU time per request and per fan-out round (steadier than wall-clock
// figures on a shared machine).
// Environment: BENCH_DURATION_MS (load time, default 3000); QUORVIA_SERVICE_BINARY (the service
// to measure, default build/service/quorvia-service).
import { spawn } from "node:child_process";
import { readFileSync } from "node:fs";
import { copyFile, mkdir, mkdtemp, readFile, rm } from "node:fs/promises";
import { createRequire } from "node:module";
import { randomBytes } from "node:crypto";
import { tmpdir } from "node:os";
import path from "node:path";
import { createInterface } from "node:readline";
import { isDeepStrictEqual } from "node:util";
import { measure } from "./load.mjs";
import { parse, print, visit } from "graphql";

const root = path.resolve(import.meta.dirname, "..");
// better-sqlite3 is one of the baseline's own packages (bench/baseline/package.json).
const Database = createRequire(path.join(root, "bench/baseline/package.json"))("better-sqlite3");

const TEAM_SIZE = 200;
const SOCKETS = 500;
const ROUNDS = 20;
const WARM_UP_ROUNDS = 5;
const durationMs = Number(process.env.BENCH_DURATION_MS ?? 3000);
const serviceBinary =
  process.env.QUORVIA_SERVICE_BINARY ?? path.join(root, "build/service/quorvia-service");
const probeBinary = path.join(root, "build/bench/quorvia-fanout-probe");

// ---- the client's own operations, read from its catalogue ----

const queriesDir = path.join(root, "src/js/queries");
const fragmentDocument = parse(await readFile(path.join(queriesDir, "fragments.graphql"), "utf8"));
const fragments = new Map(fragmentDocument.definitions.map((d) => [d.name.value, d]));
const accountQueries = await readFile(path.join(queriesDir, "accounts.graphql"), "utf8");
// GET_USERS writes its selection inline.
const usersData = accountQueries.match(/getUsers\([^)]*\) \{([^}]*)\}/)[1];

// An operation's text followed by every catalogue fragment it spreads, directly or not.
function withFragments(text) {
  const needed = new Set();
  const pending = [parse(text)];
  while (pending.length > 0) {
    visit(pending.pop(), {
      FragmentSpread(node) {
        const name = node.name.value;
        if (needed.has(name)) return;
        needed.add(name);
        pending.push(fragments.get(name));
      },
    });
  }
  return [text, ...[...needed].map((name) => print(fragments.get(name)))].join("\n");
}

// GET_USER, GET_TEAM and GET_USERS (no arguments: the current team's members) as one document.
const startupQuery = withFragments(`query Startup {
  getUser { ...UserData }
  getTeam { ...TeamData }
  getUsers { ${usersData} }
}`);
const renameMutation = withFragments(`mutation EdiUser($id: ID!, $firstname: String) {
  ediUser(id: $id, firstname: $firstname) { ...UserData }
}`);
const subUserSubscription = withFragments(`subscription SubUser($team: ID!) {
  subUser(team: $team) { ...UserData }
}`);

// ---- processes ----

// Every server started, so that a run that fails half-way leaves none behind.
const children = new Set();
process.on("exit", () => {
  for (const child of children) child.kill("SIGKILL");
});

function start(command, args, stream) {
  const child = spawn(command, args, { stdio: ["ignore", "pipe", "pipe"] });
  children.add(child);
  child.once("exit", () => children.delete(child));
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

// User plus system CPU time a process has used so far, from /proc (USER_HZ is 100 on Linux).
function cpuMs(pid) {
  const stat = readFileSync(`/proc/${pid}/stat`, "utf8");
  const fields = stat.slice(stat.lastIndexOf(")") + 2).split(" ");
  return (Number(fields[11]) + Number(fields[12])) * 10;
}

// measure() against a server, with the server's CPU time per answered request.
async function measureWithCpu(pid, url, options) {
  const before = cpuMs(pid);
  const result = await measure(url, options);
  return { ...result, cpuMsPerRequest: (cpuMs(pid) - before) / result.requests };
}

async function stop(child) {
  const exited = new Promise((resolve) => child.once("exit", resolve));
  child.kill("SIGTERM");
  await exited;
}

function startService(dataDir) {
  const args = ["--listen", "127.0.0.1:0", "--data-dir", dataDir];
  args.push("--static-dir", path.join(root, "dist"), "--dev-mail");
  return start(serviceBinary, args, "stderr");
}

// ---- GraphQL over HTTP ----

// Posts one operation; `headers` carry the session (cookies for the service). Throws on errors.
async function call(url, query, variables, headers = {}) {
  const response = await fetch(`${url}/graphql`, {
    method: "POST",
    headers: { "content-type": "application/json", ...headers },
    body: JSON.stringify({ query, variables }),
  });
  const answer = await response.json();
  if (answer.errors) throw new Error(`${query.split("(")[0]}: ${answer.errors[0].message}`);
  // The session cookies, as a browser would send them back.
  const cookie = response.headers
    .getSetCookie()
    .map((line) => line.split(";")[0])
    .join("; ");
  return { data: answer.data, cookie };
}

async function mailedToken(url, to) {
  const response = await fetch(`${url}/api/dev/mail?to=${encodeURIComponent(to)}`);
  const { mails } = await response.json();
  const link = new URL(mails.at(-1).link, url);
  return { link, token: link.searchParams.get("token") };
}

const owner = { email: "owner@bench.test", firstname: "Olivia", lastname: "Owner" };
const editor = { email: "editor@bench.test", firstname: "Eddie", lastname: "Editor" };
const password = "bench-password-1";

async function login(url, person) {
  const { data, cookie } = await call(
    url,
    "mutation Login($email: String!, $password: String) " +
      "{ login(email: $email, password: $password) { token user { id } } }",
    { email: person.email, password },
  );
  return { id: data.login.user.id, token: data.login.token, cookie };
}

// ---- seeding ----

// Through the API: the owner signs up and confirms, sets two settings and invites the editor,
// who completes the account from the mailed link. The other members go straight into the
// database while the service is stopped: invitations are limited to 30 an hour per client
// and every password costs an Argon2id hash. Returns the team's id.
async function seed(dataDir) {
  const service = await startService(dataDir);
  const url = service.url;
  await call(
    url,
    "mutation SignUp($email: String, $password: String, $firstname: String, $lastname: String) " +
      "{ setUserBasic(email: $email, password: $password, firstname: $firstname, " +
      "lastname: $lastname) { user { id } } }",
    { ...owner, password },
  );
  const verification = await mailedToken(url, owner.email);
  const verified = await call(
    url,
    "query Verify($email: String!, $token: String!) " +
      "{ verifyAccount(email: $email, token: $token) { user { id } } }",
    { email: owner.email, token: verification.token },
  );
  const session = { cookie: verified.cookie };
  for (const [name, active] of [
    ["notifications", true],
    ["sounds", false],
  ]) {
    await call(
      url,
      "mutation Setting($name: String!, $active: Boolean!) " +
        "{ setSetting(name: $name, active: $active) { id } }",
      { name, active },
      session,
    );
  }
  const invited = await call(
    url,
    "mutation Invite($email: String) { addUserTeam(email: $email) { id } }",
    { email: editor.email },
    session,
  );
  const teamId = invited.data.addUserTeam.id;
  const invitation = await mailedToken(url, editor.email);
  await call(
    url,
    "mutation Complete($id: ID!, $firstname: String!, $lastname: String!, $email: String!, " +
      "$password: String!, $token: String) { ediUserBasic(id: $id, firstname: $firstname, " +
      "lastname: $lastname, email: $email, password: $password, token: $token) { user { id } } }",
    {
      id: invitation.link.pathname.split("/").at(-1),
      ...editor,
      password,
      token: invitation.token,
    },
  );
  await stop(service.child);

  const db = new Database(path.join(dataDir, "quorvia.db"));
  const addUser = db.prepare(
    "INSERT INTO users (id, email, state, firstname, lastname, profile_img, current_team_id, " +
      "created_at, updated_at) VALUES (?, ?, 'active', ?, ?, ?, ?, ?, ?)",
  );
  const addMember = db.prepare(
    "INSERT INTO memberships (team_id, user_id, status, created_at) VALUES (?, ?, 'member', ?)",
  );
  db.transaction(() => {
    const start = Date.now();
    for (let i = 1; i <= TEAM_SIZE - 2; i += 1) {
      const id = randomBytes(12).toString("hex");
      const at = new Date(start + i).toISOString();
      addUser.run(id, `member${i}@bench.test`, `Member`, `Number ${i}`, null, teamId, at, at);
      addMember.run(teamId, id, at);
    }
  })();
  db.pragma("wal_checkpoint(TRUNCATE)");
  db.close();
  return teamId;
}

// ---- fan-out ----

// Subscribes SOCKETS graphql-transport-ws clients to subUser(team), then renames the editor
// ROUNDS times and times each delivery from the moment the mutation was written. The sockets
// are held by a native probe (bench/fanout_probe.cpp): one Node thread reading 500 sockets
// spends 15 to 20 us on each message and pauses for garbage collection, so the later sockets
// of a round would wait for this client rather than for the server.
async function fanOut({ url, pid, authorization, teamId, editorId, mutationHeaders }) {
  const target = new URL(url);
  const settings = {
    host: target.hostname,
    port: Number(target.port),
    path: "/graphql",
    origin: url,
    sockets: SOCKETS,
    rounds: ROUNDS,
    warmUpRounds: WARM_UP_ROUNDS,
    init: JSON.stringify({ type: "connection_init", payload: { authorization } }),
    subscribe: JSON.stringify({
      id: "1",
      type: "subscribe",
      payload: { query: subUserSubscription, variables: { team: teamId } },
    }),
    mutation: {
      path: "/graphql",
      headers: mutationHeaders,
      body: JSON.stringify({
        query: renameMutation,
        variables: { id: editorId, firstname: "%NAME%" },
      }),
    },
    expect: '"firstname":"%NAME%"',
  };
  const probe = spawn(probeBinary, [], { stdio: ["pipe", "pipe", "inherit"] });
  children.add(probe);
  const exited = new Promise((resolve) => probe.once("exit", resolve));
  probe.stdin.end(JSON.stringify(settings));
  let cpuBefore;
  let result;
  for await (const line of createInterface({ input: probe.stdout })) {
    const message = JSON.parse(line);
    if (message.measuring) {
      cpuBefore = cpuMs(pid);
    } else {
      result = message;
      result.cpuMsPerRound = (cpuMs(pid) - cpuBefore) / ROUNDS;
      result.clientCpuMsPerRound = result.cpuMs / ROUNDS;
    }
  }
  const code = await exited;
  children.delete(probe);
  if (code !== 0 || !result) throw new Error(`the fan-out probe failed (exit code ${code})`);

  const sorted = (list) => [...list].sort((a, b) => a - b);
  const percentile = (list, p) => list[Math.min(list.length - 1, Math.floor(p * list.length))];
  const all = sorted(result.rounds.flat());
  const last = sorted(result.rounds.filter((times) => times.length > 0).map((t) => Math.max(...t)));
  return {
    p50Ms: percentile(all, 0.5),
    p99Ms: percentile(all, 0.99),
    lastMedianMs: percentile(last, 0.5),
    lastWorstMs: last.at(-1),
    missed: result.missed,
    cpuMsPerRound: result.cpuMsPerRound,
    clientCpuMsPerRound: result.clientCpuMsPerRound,
  };
}

// ---- the run ----

const dataDir = await mkdtemp(path.join(tmpdir(), "quorvia-bench-graphql-"));
const teamId = await seed(dataDir);
// The baseline gets the same data: a copy taken while the service is stopped.
const baselineDir = path.join(dataDir, "baseline");
await mkdir(baselineDir);
await copyFile(path.join(dataDir, "quorvia.db"), path.join(baselineDir, "quorvia.db"));
const body = JSON.stringify({ operationName: "Startup", query: startupQuery, variables: {} });
const loadOptions = { connections: 16, durationMs, method: "POST", body };

const ours = await startService(dataDir);
const ownerSession = await login(ours.url, owner);
const editorSession = await login(ours.url, editor);
const oursHeaders = { cookie: ownerSession.cookie };
const oursAnswer = await call(ours.url, startupQuery, {}, oursHeaders);
const oursLoad = await measureWithCpu(ours.child.pid, `${ours.url}/graphql`, {
  ...loadOptions,
  headers: { "content-type": "application/json", ...oursHeaders },
});
const oursFanOut = await fanOut({
  url: ours.url,
  pid: ours.child.pid,
  authorization: `Bearer ${ownerSession.token}`,
  teamId,
  editorId: editorSession.id,
  mutationHeaders: [`cookie: ${editorSession.cookie}`],
});
await stop(ours.child);

const baseline = await start(
  process.execPath,
  [path.join(root, "bench/baseline/graphql-server.mjs"), path.join(baselineDir, "quorvia.db")],
  "stdout",
);
const baselineHeaders = { authorization: `Bearer ${ownerSession.id}` };
const baselineAnswer = await call(baseline.url, startupQuery, {}, baselineHeaders);
const baselineLoad = await measureWithCpu(baseline.child.pid, `${baseline.url}/graphql`, {
  ...loadOptions,
  headers: { "content-type": "application/json", ...baselineHeaders },
});
const baselineFanOut = await fanOut({
  url: baseline.url,
  pid: baseline.child.pid,
  authorization: `Bearer ${ownerSession.id}`,
  teamId,
  editorId: editorSession.id,
  mutationHeaders: [`authorization: Bearer ${editorSession.id}`],
});
await stop(baseline.child);
await rm(dataDir, { recursive: true, force: true });

const members = oursAnswer.data.getUsers.length;
const same = isDeepStrictEqual(oursAnswer.data, baselineAnswer.data);
const formatLoad = (r) =>
  `${r.requestsPerSecond.toFixed(0)} req/s, p50 ${r.p50Ms.toFixed(2)} ms, p99 ${r.p99Ms.toFixed(2)} ms, ` +
  `${r.errors} errors, server CPU ${r.cpuMsPerRequest.toFixed(3)} ms/request`;
const formatFanOut = (r) =>
  `delivery p50 ${r.p50Ms.toFixed(2)} ms, p99 ${r.p99Ms.toFixed(2)} ms, last socket ` +
  `${r.lastMedianMs.toFixed(2)} ms (median round), ${r.lastWorstMs.toFixed(2)} ms (worst), ` +
  `${r.missed} missed, server CPU ${r.cpuMsPerRound.toFixed(1)} ms/round ` +
  `(measuring client ${r.clientCpuMsPerRound.toFixed(1)})`;

console.log(
  `seeded: owner and one member through the API, ${TEAM_SIZE - 2} members straight into SQLite`,
);
console.log(
  `GetUser + GetTeam + GetUsers in one request, ${members}-member team, signed in, ` +
    `16 keep-alive connections (same answer from both: ${same ? "yes" : "NO"})`,
);
console.log(`  quorvia-service: ${formatLoad(oursLoad)}`);
console.log(`  node baseline:   ${formatLoad(baselineLoad)}`);
console.log(
  `  ratio: ${(oursLoad.requestsPerSecond / baselineLoad.requestsPerSecond).toFixed(2)}x ` +
    `throughput, p99 ${(oursLoad.p99Ms / baselineLoad.p99Ms).toFixed(2)}x of baseline`,
);
console.log(`subUser fan-out: ${SOCKETS} sockets, one ediUser rename, ${ROUNDS} rounds`);
console.log(`  quorvia-service: ${formatFanOut(oursFanOut)}`);
console.log(`  node baseline:   ${formatFanOut(baselineFanOut)}`);
console.log(
  `  ratio: delivery p99 ${(oursFanOut.p99Ms / baselineFanOut.p99Ms).toFixed(2)}x of baseline, ` +
    `last socket ${(oursFanOut.lastMedianMs / baselineFanOut.lastMedianMs).toFixed(2)}x`,
);
console.log("goal: at least 5x the baseline's throughput at a lower p99; fan-out p99 under 20 ms");
