// The GraphQL API: our service against a graphql-js + graphql-ws baseline on Node, started in
// the same run on the same data. Measures (a) the client's start-up queries (GetUser + GetTeam
// + GetUsers in one request) on a 200-member team under keep-alive load and (b) how fast one
// rename reaches 500 sockets subscribed to subUser, on each store:
//   - SQLite: each server over its own copy of one SQLite file;
//   - PostgreSQL: one instance, then the baseline, on one throwaway cluster on loopback
//     (scripts/pg-cluster); and the fan-out once more with the 500 sockets spread over three
//     instances of the service on that database, the rename sent to the first.
// A second part measures the client's GetTasks on a space of 2,000 tasks with three assignees
// each, on SQLite and then on PostgreSQL, and fails when the two servers' answers differ.
// Prints every figure with ratios (ours against the baseline, PostgreSQL against SQLite), and
// each server's CPU time per request and per fan-out round (steadier than wall-clock figures
// on a shared machine); on PostgreSQL also the database server's.
// Environment: BENCH_PART ("startup" or "tasks"; default both); BENCH_DURATION_MS (load time,
// default 3000); BENCH_TASKS_DURATION_MS (load time of the task list, whose answers take far
// longer, default 10000); QUORVIA_SERVICE_BINARY (the service to measure, default
// build/service/quorvia-service).
import { spawn } from "node:child_process";
import { readFileSync, rmSync } from "node:fs";
import { copyFile, mkdir, mkdtemp, readFile, rm, writeFile } from "node:fs/promises";
import { createRequire } from "node:module";
import { randomBytes } from "node:crypto";
import { tmpdir } from "node:os";
import path from "node:path";
import { createInterface } from "node:readline";
import { isDeepStrictEqual } from "node:util";
import { measure } from "./load.mjs";
import { clusterCpuMs, startCluster, stopCluster } from "./pg-cluster.mjs";
import { parse, print, visit } from "graphql";

const root = path.resolve(import.meta.dirname, "..");
// better-sqlite3 and pg are the baseline's own packages (bench/baseline/package.json).
const baselinePackages = createRequire(path.join(root, "bench/baseline/package.json"));
const Database = baselinePackages("better-sqlite3");
const pg = baselinePackages("pg");

const TEAM_SIZE = 200;
const SOCKETS = 500;
const INSTANCES = 3;
const ROUNDS = 20;
const WARM_UP_ROUNDS = 5;
const durationMs = Number(process.env.BENCH_DURATION_MS ?? 3000);
const tasksDurationMs = Number(process.env.BENCH_TASKS_DURATION_MS ?? 10000);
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

// Every server started and every scratch directory made, so that a run that fails half-way
// or is interrupted leaves none behind (one directory holds the database password).
const children = new Set();
const scratchDirs = new Set();
process.on("exit", () => {
  for (const child of children) child.kill("SIGKILL");
  for (const dir of scratchDirs) rmSync(dir, { recursive: true, force: true });
});

async function makeScratchDir(prefix) {
  const dir = await mkdtemp(path.join(tmpdir(), prefix));
  scratchDirs.add(dir);
  return dir;
}

async function removeScratchDir(dir) {
  await rm(dir, { recursive: true, force: true });
  scratchDirs.delete(dir);
}

function start(command, args, stream, env = process.env) {
  const child = spawn(command, args, { stdio: ["ignore", "pipe", "pipe"], env });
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

// measure() against a server, with the server's CPU time per answered request, and the
// database's when `databaseCpuMs` reads it.
async function measureWithCpu(pid, url, options, databaseCpuMs = () => 0) {
  const before = cpuMs(pid);
  const databaseBefore = databaseCpuMs();
  const result = await measure(url, options);
  return {
    ...result,
    cpuMsPerRequest: (cpuMs(pid) - before) / result.requests,
    databaseCpuMsPerRequest: (databaseCpuMs() - databaseBefore) / result.requests,
  };
}

async function stop(child) {
  const exited = new Promise((resolve) => child.once("exit", resolve));
  child.kill("SIGTERM");
  await exited;
}

// `configFile`, when given, holds what stays off the command line (the database URL and its
// password, the signing secret).
function startService(dataDir, configFile) {
  const args = ["--listen", "127.0.0.1:0", "--data-dir", dataDir];
  if (configFile) args.push("--config", configFile);
  args.push("--static-dir", path.join(root, "dist"), "--dev-mail");
  return start(serviceBinary, args, "stderr");
}

// The config every instance on `databaseUrl` shares, readable by its owner only.
async function writeSharedConfig(dir, databaseUrl) {
  const file = path.join(dir, "service.json");
  const config = { databaseUrl, jwtSecret: randomBytes(32).toString("hex") };
  await writeFile(file, JSON.stringify(config), { mode: 0o600 });
  return file;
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
// database afterwards, while the service is stopped (addMembers*): invitations are limited to
// 30 an hour per client and every password costs an Argon2id hash. Returns the team's id.
async function seedThroughApi(dataDir, configFile) {
  const service = await startService(dataDir, configFile);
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
  return teamId;
}

// The members beside the owner and the editor, joined one millisecond apart.
function extraMembers() {
  const start = Date.now();
  return Array.from({ length: TEAM_SIZE - 2 }, (_, index) => {
    const i = index + 1;
    return {
      id: randomBytes(12).toString("hex"),
      email: `member${i}@bench.test`,
      firstname: "Member",
      lastname: `Number ${i}`,
      at: new Date(start + i).toISOString(),
    };
  });
}

function addMembersToSqlite(file, teamId) {
  const db = new Database(file);
  const addUser = db.prepare(
    "INSERT INTO users (id, email, state, firstname, lastname, profile_img, current_team_id, " +
      "created_at, updated_at) VALUES (?, ?, 'active', ?, ?, ?, ?, ?, ?)",
  );
  const addMember = db.prepare(
    "INSERT INTO memberships (team_id, user_id, status, created_at) VALUES (?, ?, 'member', ?)",
  );
  const members = extraMembers();
  db.transaction(() => {
    for (const m of members) {
      addUser.run(m.id, m.email, m.firstname, m.lastname, null, teamId, m.at, m.at);
      addMember.run(teamId, m.id, m.at);
    }
  })();
  db.pragma("wal_checkpoint(TRUNCATE)");
  db.close();
  return members;
}

async function addMembersToPostgres(url, teamId) {
  const client = new pg.Client({ connectionString: url });
  await client.connect();
  try {
    const members = extraMembers();
    await client.query("BEGIN");
    for (const m of members) {
      await client.query(
        "INSERT INTO users (id, email, state, firstname, lastname, profile_img, " +
          "current_team_id, created_at, updated_at) VALUES ($1, $2, 'active', $3, $4, NULL, " +
          "$5, $6, $6)",
        [m.id, m.email, m.firstname, m.lastname, teamId, m.at],
      );
      await client.query(
        "INSERT INTO memberships (team_id, user_id, status, created_at) " +
          "VALUES ($1, $2, 'member', $3)",
        [teamId, m.id, m.at],
      );
    }
    await client.query("COMMIT");
    // Statistics for the planner, as autovacuum would gather them soon after on a live
    // database; without them it plans from guesses, and might change plans mid-run.
    await client.query("ANALYZE");
    return members;
  } finally {
    await client.end();
  }
}

// ---- fan-out ----

const sorted = (list) => [...list].sort((a, b) => a - b);
const percentile = (list, p) => list[Math.min(list.length - 1, Math.floor(p * list.length))];

// Subscribes SOCKETS graphql-transport-ws clients to subUser(team), spread in turn over
// `servers` (instances of one service, or one server), then renames the editor ROUNDS times
// through the first and times each delivery from the moment the mutation was written. The
// sockets are held by a native probe (bench/fanout_probe.cpp): one Node thread reading 500
// sockets spends 15 to 20 us on each message and pauses for garbage collection, so the later
// sockets of a round would wait for this client rather than for the server. The servers' CPU
// time adds up every process in `servers`; `databaseCpuMs`, when given, reads the database's.
async function fanOut({
  servers,
  authorization,
  teamId,
  editorId,
  mutationHeaders,
  databaseCpuMs,
}) {
  const settings = {
    servers: servers.map(({ url }) => {
      const target = new URL(url);
      return { host: target.hostname, port: Number(target.port), origin: url };
    }),
    path: "/graphql",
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
      server: 0,
      path: "/graphql",
      headers: mutationHeaders,
      body: JSON.stringify({
        query: renameMutation,
        variables: { id: editorId, firstname: "%NAME%" },
      }),
    },
    expect: '"firstname":"%NAME%"',
  };
  const serversCpuMs = () => servers.reduce((sum, { pid }) => sum + cpuMs(pid), 0);
  const databaseCpu = databaseCpuMs ?? (() => 0);
  const probe = spawn(probeBinary, [], { stdio: ["pipe", "pipe", "inherit"] });
  children.add(probe);
  const exited = new Promise((resolve) => probe.once("exit", resolve));
  probe.stdin.end(JSON.stringify(settings));
  let cpuBefore;
  let databaseCpuBefore;
  let result;
  for await (const line of createInterface({ input: probe.stdout })) {
    const message = JSON.parse(line);
    if (message.measuring) {
      cpuBefore = serversCpuMs();
      databaseCpuBefore = databaseCpu();
    } else {
      result = message;
      result.cpuMsPerRound = (serversCpuMs() - cpuBefore) / ROUNDS;
      result.databaseCpuMsPerRound = (databaseCpu() - databaseCpuBefore) / ROUNDS;
      result.clientCpuMsPerRound = result.cpuMs / ROUNDS;
    }
  }
  const code = await exited;
  children.delete(probe);
  if (code !== 0 || !result) throw new Error(`the fan-out probe failed (exit code ${code})`);

  const all = sorted(result.rounds.flat());
  const last = sorted(result.rounds.filter((times) => times.length > 0).map((t) => Math.max(...t)));
  // Delivery times by the server their socket is on.
  const byServer = servers.map(() => []);
  result.rounds.forEach((times, round) =>
    times.forEach((ms, i) => byServer[result.servers[round][i]].push(ms)),
  );
  return {
    p50Ms: percentile(all, 0.5),
    p99Ms: percentile(all, 0.99),
    lastMedianMs: percentile(last, 0.5),
    lastWorstMs: last.at(-1),
    byServer: byServer.map((times) => ({
      p50Ms: percentile(sorted(times), 0.5),
      p99Ms: percentile(sorted(times), 0.99),
    })),
    missed: result.missed,
    cpuMsPerRound: result.cpuMsPerRound,
    databaseCpuMsPerRound: result.databaseCpuMsPerRound,
    clientCpuMsPerRound: result.clientCpuMsPerRound,
  };
}

// ---- the run ----

const yesNo = (flag) => (flag ? "yes" : "NO");
const withDatabase = (ms) => (ms > 0 ? `, database ${ms.toFixed(3)}` : "");
const formatLoad = (r) =>
  `${r.requestsPerSecond.toFixed(r.requestsPerSecond < 100 ? 1 : 0)} req/s, p50 ${r.p50Ms.toFixed(2)} ms, p99 ${r.p99Ms.toFixed(2)} ms, ` +
  `${r.errors} errors, server CPU ${r.cpuMsPerRequest.toFixed(3)} ms/request` +
  withDatabase(r.databaseCpuMsPerRequest);
const loadRatio = (a, b, of) =>
  `${(a.requestsPerSecond / b.requestsPerSecond).toFixed(2)}x throughput, ` +
  `p99 ${(a.p99Ms / b.p99Ms).toFixed(2)}x of ${of}`;

const body = JSON.stringify({ operationName: "Startup", query: startupQuery, variables: {} });
const loadOptions = { connections: 16, durationMs, method: "POST", body };
const jsonHeaders = { "content-type": "application/json" };

// The baseline on the database named by `args`, with its environment.
function startBaseline(args, env = process.env) {
  const server = path.join(root, "bench/baseline/graphql-server.mjs");
  return start(process.execPath, [server, ...args], "stdout", env);
}

// The client's start-up queries and the subUser fan-out, on SQLite and on PostgreSQL.
async function startupPart() {
  // SQLite: the service, then the baseline over a copy of the same file.
  const dataDir = await makeScratchDir("quorvia-bench-graphql-");
  const teamId = await seedThroughApi(dataDir);
  addMembersToSqlite(path.join(dataDir, "quorvia.db"), teamId);
  // The baseline gets the same data: a copy taken while the service is stopped.
  const baselineDir = path.join(dataDir, "baseline");
  await mkdir(baselineDir);
  await copyFile(path.join(dataDir, "quorvia.db"), path.join(baselineDir, "quorvia.db"));

  const ours = await startService(dataDir);
  const ownerSession = await login(ours.url, owner);
  const editorSession = await login(ours.url, editor);
  const oursHeaders = { cookie: ownerSession.cookie };
  const oursAnswer = await call(ours.url, startupQuery, {}, oursHeaders);
  const oursLoad = await measureWithCpu(ours.child.pid, `${ours.url}/graphql`, {
    ...loadOptions,
    headers: { ...jsonHeaders, ...oursHeaders },
  });
  const oursFanOut = await fanOut({
    servers: [{ url: ours.url, pid: ours.child.pid }],
    authorization: `Bearer ${ownerSession.token}`,
    teamId,
    editorId: editorSession.id,
    mutationHeaders: [`cookie: ${editorSession.cookie}`],
  });
  await stop(ours.child);

  const baseline = await startBaseline([path.join(baselineDir, "quorvia.db")]);
  const baselineHeaders = { authorization: `Bearer ${ownerSession.id}` };
  const baselineAnswer = await call(baseline.url, startupQuery, {}, baselineHeaders);
  const baselineLoad = await measureWithCpu(baseline.child.pid, `${baseline.url}/graphql`, {
    ...loadOptions,
    headers: { ...jsonHeaders, ...baselineHeaders },
  });
  const baselineFanOut = await fanOut({
    servers: [{ url: baseline.url, pid: baseline.child.pid }],
    authorization: `Bearer ${ownerSession.id}`,
    teamId,
    editorId: editorSession.id,
    mutationHeaders: [`authorization: Bearer ${editorSession.id}`],
  });
  await stop(baseline.child);
  await removeScratchDir(dataDir);

  // PostgreSQL: one instance of the service, the baseline, then INSTANCES instances, all on one
  // cluster seeded once. The cluster is stopped whatever happens (pg-cluster.mjs).
  const pgDir = await makeScratchDir("quorvia-bench-graphql-pg-");
  const cluster = await startCluster();
  const databaseCpuMs = () => clusterCpuMs(cluster);
  const pgConfig = await writeSharedConfig(pgDir, cluster.url);
  const instanceDir = async (k) => {
    const dir = path.join(pgDir, `instance-${k}`);
    await mkdir(dir, { recursive: true });
    return dir;
  };
  const pgTeamId = await seedThroughApi(await instanceDir(1), pgConfig);
  await addMembersToPostgres(cluster.url, pgTeamId);

  const oursPg = await startService(await instanceDir(1), pgConfig);
  const pgOwner = await login(oursPg.url, owner);
  const pgEditor = await login(oursPg.url, editor);
  const pgOwnerHeaders = { cookie: pgOwner.cookie };
  const pgEditorCookie = [`cookie: ${pgEditor.cookie}`];
  const oursPgLoad = await measureWithCpu(
    oursPg.child.pid,
    `${oursPg.url}/graphql`,
    { ...loadOptions, headers: { ...jsonHeaders, ...pgOwnerHeaders } },
    databaseCpuMs,
  );
  const oursPgFanOut = await fanOut({
    servers: [{ url: oursPg.url, pid: oursPg.child.pid }],
    authorization: `Bearer ${pgOwner.token}`,
    teamId: pgTeamId,
    editorId: pgEditor.id,
    mutationHeaders: pgEditorCookie,
    databaseCpuMs,
  });
  // Taken last, so that the baseline's first answer, on the same rows, must equal it.
  const oursPgAnswer = await call(oursPg.url, startupQuery, {}, pgOwnerHeaders);
  await stop(oursPg.child);

  const baselinePg = await startBaseline(["--postgres"], {
    ...process.env,
    BASELINE_DATABASE_URL: cluster.url,
  });
  const pgBaselineHeaders = { authorization: `Bearer ${pgOwner.id}` };
  const baselinePgAnswer = await call(baselinePg.url, startupQuery, {}, pgBaselineHeaders);
  const baselinePgLoad = await measureWithCpu(
    baselinePg.child.pid,
    `${baselinePg.url}/graphql`,
    { ...loadOptions, headers: { ...jsonHeaders, ...pgBaselineHeaders } },
    databaseCpuMs,
  );
  const baselinePgFanOut = await fanOut({
    servers: [{ url: baselinePg.url, pid: baselinePg.child.pid }],
    authorization: `Bearer ${pgOwner.id}`,
    teamId: pgTeamId,
    editorId: pgEditor.id,
    mutationHeaders: [`authorization: Bearer ${pgEditor.id}`],
    databaseCpuMs,
  });
  await stop(baselinePg.child);

  // The tokens and cookies of the first instance hold on every one: they share the secret.
  const instances = [];
  for (let k = 1; k <= INSTANCES; k += 1) {
    instances.push(await startService(await instanceDir(k), pgConfig));
  }
  const acrossFanOut = await fanOut({
    servers: instances.map(({ url, child }) => ({ url, pid: child.pid })),
    authorization: `Bearer ${pgOwner.token}`,
    teamId: pgTeamId,
    editorId: pgEditor.id,
    mutationHeaders: pgEditorCookie,
    databaseCpuMs,
  });
  await Promise.all(instances.map(({ child }) => stop(child)));
  await stopCluster(cluster);
  await removeScratchDir(pgDir);

  // ---- the report ----

  const members = oursAnswer.data.getUsers.length;
  const same = isDeepStrictEqual(oursAnswer.data, baselineAnswer.data);
  const samePg = isDeepStrictEqual(oursPgAnswer.data, baselinePgAnswer.data);
  const formatFanOut = (r) =>
    `delivery p50 ${r.p50Ms.toFixed(2)} ms, p99 ${r.p99Ms.toFixed(2)} ms, last socket ` +
    `${r.lastMedianMs.toFixed(2)} ms (median round), ${r.lastWorstMs.toFixed(2)} ms (worst), ` +
    `${r.missed} missed, server CPU ${r.cpuMsPerRound.toFixed(1)} ms/round` +
    (r.databaseCpuMsPerRound > 0 ? `, database ${r.databaseCpuMsPerRound.toFixed(1)}` : "") +
    ` (measuring client ${r.clientCpuMsPerRound.toFixed(1)})`;
  const fanOutRatio = (a, b, of) =>
    `delivery p99 ${(a.p99Ms / b.p99Ms).toFixed(2)}x of ${of}, ` +
    `last socket ${(a.lastMedianMs / b.lastMedianMs).toFixed(2)}x`;

  console.log(
    `seeded: owner and one member through the API, ${TEAM_SIZE - 2} members straight into SQLite`,
  );
  console.log(
    `GetUser + GetTeam + GetUsers in one request, ${members}-member team, signed in, ` +
      `16 keep-alive connections (same answer from both: ${yesNo(same)})`,
  );
  console.log(`  quorvia-service: ${formatLoad(oursLoad)}`);
  console.log(`  node baseline:   ${formatLoad(baselineLoad)}`);
  console.log(`  ratio: ${loadRatio(oursLoad, baselineLoad, "baseline")}`);
  console.log(`subUser fan-out: ${SOCKETS} sockets, one ediUser rename, ${ROUNDS} rounds`);
  console.log(`  quorvia-service: ${formatFanOut(oursFanOut)}`);
  console.log(`  node baseline:   ${formatFanOut(baselineFanOut)}`);
  console.log(`  ratio: ${fanOutRatio(oursFanOut, baselineFanOut, "baseline")}`);
  console.log(
    "goal: at least 5x the baseline's throughput at a lower p99; fan-out p99 under 20 ms",
  );

  console.log(
    `PostgreSQL (a throwaway cluster on loopback, the same team seeded ` +
      `the same way): one instance, then the baseline (node-postgres, a pool of 10)`,
  );
  console.log(
    `GetUser + GetTeam + GetUsers on PostgreSQL, 16 keep-alive connections ` +
      `(same answer from both: ${yesNo(samePg)})`,
  );
  console.log(`  quorvia-service: ${formatLoad(oursPgLoad)}`);
  console.log(`  node baseline:   ${formatLoad(baselinePgLoad)}`);
  console.log(`  ratio: ${loadRatio(oursPgLoad, baselinePgLoad, "baseline")}`);
  // CPU per request holds steadier than throughput on a busy machine; on PostgreSQL it counts the
  // database server's too, as SQLite's work runs inside the service.
  const cpuPerRequest = (r) => r.cpuMsPerRequest + r.databaseCpuMsPerRequest;
  console.log(
    `  PostgreSQL/SQLite, quorvia-service: ${loadRatio(oursPgLoad, oursLoad, "SQLite")}, CPU ` +
      `(service + database) ${(cpuPerRequest(oursPgLoad) / cpuPerRequest(oursLoad)).toFixed(2)}x`,
  );
  console.log(`subUser fan-out on PostgreSQL: ${SOCKETS} sockets, one instance, ${ROUNDS} rounds`);
  console.log(`  quorvia-service: ${formatFanOut(oursPgFanOut)}`);
  console.log(`  node baseline:   ${formatFanOut(baselinePgFanOut)}`);
  console.log(`  ratio: ${fanOutRatio(oursPgFanOut, baselinePgFanOut, "baseline")}`);
  console.log(
    `  PostgreSQL/SQLite, quorvia-service: ${fanOutRatio(oursPgFanOut, oursFanOut, "SQLite")}`,
  );
  console.log(
    `subUser fan-out across ${INSTANCES} instances on one PostgreSQL database: ${SOCKETS} ` +
      `sockets spread in turn, the rename sent to instance 1, ${ROUNDS} rounds`,
  );
  console.log(`  quorvia-service: ${formatFanOut(acrossFanOut)}`);
  acrossFanOut.byServer.forEach((r, k) =>
    console.log(
      `    sockets on instance ${k + 1}${k === 0 ? " (the writer)" : ""}: ` +
        `p50 ${r.p50Ms.toFixed(2)} ms, p99 ${r.p99Ms.toFixed(2)} ms`,
    ),
  );
  console.log(
    "goal on PostgreSQL: at least half of SQLite's throughput and ahead of the baseline; " +
      `across ${INSTANCES} instances, delivery p99 under 50 ms`,
  );
}

// ---- the task list ----

const TASKS = 2000;
const ASSIGNEES_PER_TASK = 3;
// Joined members of the task list's space beside the owner and the editor.
const SPACE_MEMBERS = 10;

const taskQueries = parse(await readFile(path.join(queriesDir, "tasks.graphql"), "utf8"));
const getTasksQuery = withFragments(
  print(taskQueries.definitions.find((d) => d.name?.value === "GetTasks")),
);

// Through the API: the owner makes a space with the editor and `memberIds` in it (three
// columns by default). Returns the space's id and its joined members, owner first.
async function seedSpace(dataDir, memberIds, configFile) {
  const service = await startService(dataDir, configFile);
  try {
    const ownerSession = await login(service.url, owner);
    const editorSession = await login(service.url, editor);
    const people = [editorSession.id, ...memberIds];
    const { data } = await call(
      service.url,
      "mutation SetProject($name: String!, $users: [ID!]) " +
        "{ setProject(name: $name, users: $users) { id } }",
      { name: "Release board", users: people },
      { cookie: ownerSession.cookie },
    );
    return { projectId: data.setProject.id, members: [ownerSession.id, ...people] };
  } finally {
    await stop(service.child);
  }
}

// TASKS tasks made one millisecond apart by `authorId`, spread over the columns, every tenth a
// subtask of the one before; the optional fields vary (nulls, fractions, negatives, a name
// starting with two-byte characters) so that the answers compare more than defaults. Each has
// ASSIGNEES_PER_TASK of `members`, not in their list order.
function benchTasks(projectId, authorId, states, members) {
  const start = Date.now();
  const tasks = [];
  for (let i = 1; i <= TASKS; i += 1) {
    const at = new Date(start + i).toISOString();
    const state = states[i % states.length];
    const parent = i % 10 === 0 ? tasks.at(-1).row.id : null;
    const row = {
      id: randomBytes(12).toString("hex"),
      project_id: projectId,
      state_id: state.id,
      id_code: i,
      name: i % 7 === 0 ? `Étape ${i}` : `Task number ${i}`,
      color: i % 3 === 0 ? "#3366ff" : "",
      logo: "",
      cover: "",
      description: i % 2 === 0 ? `[{"type":"paragraph","content":"Step ${i}"}]` : null,
      yjs_state: i % 5 === 0 ? "AQIDBA==" : null,
      route: i % 4 === 0 ? `/tasks/${i}` : null,
      position_section: i * 100,
      position_duedate: i % 4 === 0 ? null : i + 0.25,
      position_asignee: -i / 8,
      user_position: parent ? i : null,
      priority: i % 5 === 4 ? null : i % 4,
      deadline: i % 3 === 0 ? new Date(start + i * 86_400_000).toISOString() : null,
      completed_at: state.value.toLowerCase() === "completed" ? at : null,
      length_minutes: i % 60,
      length_hours: i % 8,
      length_days: 0,
      length_weeks: i % 2,
      parent_task_id: parent,
      recurrent_frequency: i % 20 === 0 ? "Weekly" : null,
      recurrent_amount: i % 20 === 0 ? 2 : null,
      author_id: authorId,
      last_message: at,
      created_at: at,
      updated_at: at,
    };
    const n = members.length;
    const assignees = [members[(i + 2) % n], members[i % n], members[(i + 1) % n]];
    tasks.push({ row, assignees: assignees.slice(0, ASSIGNEES_PER_TASK) });
  }
  return tasks;
}

// The tasks straight into SQLite, the project's task counter moved past them.
function addTasksToSqlite(file, projectId, authorId, members) {
  const db = new Database(file);
  const states = db
    .prepare("SELECT id, value FROM task_states WHERE project_id = ? ORDER BY position")
    .all(projectId);
  const tasks = benchTasks(projectId, authorId, states, members);
  const columns = Object.keys(tasks[0].row);
  const addTask = db.prepare(
    `INSERT INTO tasks (${columns.join(", ")}) VALUES (${columns.map((c) => `@${c}`).join(", ")})`,
  );
  const addAssignee = db.prepare("INSERT INTO task_assignees (task_id, user_id) VALUES (?, ?)");
  db.transaction(() => {
    for (const { row, assignees } of tasks) {
      addTask.run(row);
      for (const userId of assignees) addAssignee.run(row.id, userId);
    }
    db.prepare("UPDATE projects SET task_code_seq = ? WHERE id = ?").run(TASKS, projectId);
  })();
  db.pragma("wal_checkpoint(TRUNCATE)");
  db.close();
}

// Where two answers first differ, for the report of a mismatch.
function firstDifference(a, b, where = "data") {
  if (isDeepStrictEqual(a, b)) return null;
  if (a && b && typeof a === "object" && typeof b === "object") {
    for (const key of new Set([...Object.keys(a), ...Object.keys(b)])) {
      const found = firstDifference(a[key], b[key], `${where}.${key}`);
      if (found) return found;
    }
  }
  return `${where}: ${JSON.stringify(a)} against ${JSON.stringify(b)}`;
}

// The tasks straight into PostgreSQL, as addTasksToSqlite does.
async function addTasksToPostgres(url, projectId, authorId, members) {
  const client = new pg.Client({ connectionString: url });
  await client.connect();
  try {
    const { rows: states } = await client.query(
      "SELECT id, value FROM task_states WHERE project_id = $1 ORDER BY position",
      [projectId],
    );
    const tasks = benchTasks(projectId, authorId, states, members);
    const columns = Object.keys(tasks[0].row);
    const insertTask =
      `INSERT INTO tasks (${columns.join(", ")}) ` +
      `VALUES (${columns.map((_, k) => `$${k + 1}`).join(", ")})`;
    await client.query("BEGIN");
    for (const { row, assignees } of tasks) {
      await client.query(
        insertTask,
        columns.map((c) => row[c]),
      );
      for (const userId of assignees) {
        await client.query("INSERT INTO task_assignees (task_id, user_id) VALUES ($1, $2)", [
          row.id,
          userId,
        ]);
      }
    }
    await client.query("UPDATE projects SET task_code_seq = $1 WHERE id = $2", [TASKS, projectId]);
    await client.query("COMMIT");
    await client.query("ANALYZE");
  } finally {
    await client.end();
  }
}

// GetTasks under load on the service, then on the baseline, over the same rows; the two
// answers must be equal, or the bench fails. `startOurs` and `startTheirs` start the servers.
async function measureGetTasks({ projectId, startOurs, startTheirs, databaseCpuMs }) {
  const variables = { project: projectId };
  const options = {
    ...loadOptions,
    durationMs: tasksDurationMs,
    body: JSON.stringify({ operationName: "GetTasks", query: getTasksQuery, variables }),
  };
  const ours = await startOurs();
  const session = await login(ours.url, owner);
  const oursHeaders = { cookie: session.cookie };
  const oursAnswer = await call(ours.url, getTasksQuery, variables, oursHeaders);
  const oursLoad = await measureWithCpu(
    ours.child.pid,
    `${ours.url}/graphql`,
    { ...options, headers: { ...jsonHeaders, ...oursHeaders } },
    databaseCpuMs,
  );
  await stop(ours.child);

  const baseline = await startTheirs();
  const baselineHeaders = { authorization: `Bearer ${session.id}` };
  const baselineAnswer = await call(baseline.url, getTasksQuery, variables, baselineHeaders);
  const baselineLoad = await measureWithCpu(
    baseline.child.pid,
    `${baseline.url}/graphql`,
    { ...options, headers: { ...jsonHeaders, ...baselineHeaders } },
    databaseCpuMs,
  );
  await stop(baseline.child);

  const tasks = oursAnswer.data.getTasks;
  const assigned = tasks.reduce((sum, t) => sum + t.users.length, 0);
  if (tasks.length !== TASKS || assigned !== TASKS * ASSIGNEES_PER_TASK) {
    throw new Error(`GetTasks answered ${tasks.length} tasks with ${assigned} assignees`);
  }
  const difference = firstDifference(oursAnswer.data, baselineAnswer.data);
  if (difference) throw new Error(`GetTasks: the two answers differ at ${difference}`);
  return { oursLoad, baselineLoad, bytes: JSON.stringify(oursAnswer).length };
}

// A TASKS-task space on SQLite: the service over its file, the baseline over a copy.
async function getTasksOnSqlite() {
  const dir = await makeScratchDir("quorvia-bench-tasks-");
  const file = path.join(dir, "quorvia.db");
  const teamId = await seedThroughApi(dir);
  const extra = addMembersToSqlite(file, teamId).slice(0, SPACE_MEMBERS);
  const { projectId, members } = await seedSpace(
    dir,
    extra.map((m) => m.id),
  );
  addTasksToSqlite(file, projectId, members[0], members);
  const baselineDir = path.join(dir, "baseline");
  await mkdir(baselineDir);
  await copyFile(file, path.join(baselineDir, "quorvia.db"));
  const result = await measureGetTasks({
    projectId,
    startOurs: () => startService(dir),
    startTheirs: () => startBaseline([path.join(baselineDir, "quorvia.db")]),
  });
  await removeScratchDir(dir);
  return result;
}

// The same space on a throwaway PostgreSQL cluster: one instance, then the baseline.
async function getTasksOnPostgres() {
  const dir = await makeScratchDir("quorvia-bench-tasks-pg-");
  const cluster = await startCluster();
  const config = await writeSharedConfig(dir, cluster.url);
  const teamId = await seedThroughApi(dir, config);
  const extra = (await addMembersToPostgres(cluster.url, teamId)).slice(0, SPACE_MEMBERS);
  const { projectId, members } = await seedSpace(
    dir,
    extra.map((m) => m.id),
    config,
  );
  await addTasksToPostgres(cluster.url, projectId, members[0], members);
  const result = await measureGetTasks({
    projectId,
    startOurs: () => startService(dir, config),
    startTheirs: () =>
      startBaseline(["--postgres"], { ...process.env, BASELINE_DATABASE_URL: cluster.url }),
    databaseCpuMs: () => clusterCpuMs(cluster),
  });
  await stopCluster(cluster);
  await removeScratchDir(dir);
  return result;
}

function reportGetTasks({ oursLoad, baselineLoad }) {
  console.log(`  quorvia-service: ${formatLoad(oursLoad)}`);
  console.log(`  node baseline:   ${formatLoad(baselineLoad)}`);
  console.log(`  ratio: ${loadRatio(oursLoad, baselineLoad, "baseline")}`);
  // Steadier than throughput when other work shares the machine; on PostgreSQL it counts the
  // database server's too.
  const cpu = (r) => r.cpuMsPerRequest + r.databaseCpuMsPerRequest;
  console.log(
    `  CPU per request: the baseline spends ${(cpu(baselineLoad) / cpu(oursLoad)).toFixed(2)}x ours`,
  );
}

// GetTasks of a TASKS-task space, on SQLite, then on PostgreSQL.
async function tasksPart() {
  const onSqlite = await getTasksOnSqlite();
  const onPostgres = await getTasksOnPostgres();
  console.log(
    `seeded: owner, editor and space through the API; ${TEAM_SIZE - 2} members, ${TASKS} tasks ` +
      `(every tenth a subtask) and ${ASSIGNEES_PER_TASK} assignees each straight into the database`,
  );
  console.log(
    "tags, followers, files, code links and time entries are empty lists on both sides: " +
      "the service has no tables for them yet",
  );
  console.log(
    `GetTasks(project) with the client's TaskData, ${TASKS} tasks, about ` +
      `${(onSqlite.bytes / 1e6).toFixed(1)} MB of JSON, signed in, ${loadOptions.connections} ` +
      `keep-alive connections (same answer from both, all ${TASKS} tasks compared: yes)`,
  );
  reportGetTasks(onSqlite);
  console.log("goal: at least 5x the baseline's throughput at a lower p99");
  console.log(
    `GetTasks on PostgreSQL (a throwaway cluster on loopback, seeded the same way; the baseline ` +
      `on node-postgres, a pool of 10; same answer from both: yes)`,
  );
  reportGetTasks(onPostgres);
}

// BENCH_PART picks one part ("startup" or "tasks"); without it both run.
const part = process.env.BENCH_PART ?? "all";
if (!["all", "startup", "tasks"].includes(part)) {
  throw new Error(`BENCH_PART is "startup" or "tasks", not "${part}"`);
}
if (part !== "tasks") await startupPart();
if (part !== "startup") await tasksPart();
