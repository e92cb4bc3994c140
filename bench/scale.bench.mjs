// Scale-out: a mixed workload through nginx onto three service instances that share one
// PostgreSQL database (scripts/run-scale), as 200 people working in teams of ten would make
// it: sign-in, the client's start-up queries, team, space, profile and setting edits, and the
// live events those edits send to every member's socket (bench/scale-workload.mjs lists the
// operations). Prints the average request time, p99 and server error rate against their goals,
// each operation's figures, and how fast and how completely the live events arrived.
//
// Everything runs on this machine and only on loopback: load generator, nginx, the instances
// and PostgreSQL share its cores, so the figures measure the design (where the time goes,
// whether anything fails under steady concurrent use), not the capacity of a deployment.
//
// Environment: BENCH_DURATION_MS (the measured workload, default 300000: five minutes),
// BENCH_USERS (default 200), BENCH_INSTANCES (default 3), QUORVIA_SERVICE_BINARY (default
// build/service/quorvia-service). Alone: `node bench/scale.bench.mjs` or `scripts/bench scale`.
import { readFileSync } from "node:fs";
import { availableParallelism, loadavg } from "node:os";
import path from "node:path";
import { startScaleCluster } from "./scale-cluster.mjs";
import { Person } from "./scale-person.mjs";
import {
  eventOf,
  OPERATIONS,
  pickOperation,
  signIn,
  startUp,
  STARTUP,
  SUBSCRIPTIONS,
} from "./scale-workload.mjs";

const root = path.resolve(import.meta.dirname, "..");
const durationMs = Number(process.env.BENCH_DURATION_MS ?? 300_000);
const peopleCount = Number(process.env.BENCH_USERS ?? 200);
const instanceCount = Number(process.env.BENCH_INSTANCES ?? 3);
const serviceBinary =
  process.env.QUORVIA_SERVICE_BINARY ?? path.join(root, "build/service/quorvia-service");

const TEAM_SIZE = 10;
const SPACES_PER_TEAM = 2;
// Between two operations a person reads for 1 to 3 s.
const THINK_MS = { min: 1000, max: 3000 };
// People arrive (and sign in) over the first minute of a full run, the first quarter of a
// shorter one, rather than all in the same second.
const ARRIVAL_MS = Math.min(60_000, durationMs / 4);
// How long the last edits' events may take to arrive before each socket's last state is
// compared with the records' final ones.
const SETTLE_MS = 3000;
const SEEDING_CONCURRENCY = 4;
const PASSWORD = "bench-password-1";
const GOALS = { averageMs: 100, p99Ms: 2000, serverErrorPercent: 0.025 };

/** This process's CPU time so far, in milliseconds. */
const generatorCpuMs = () => {
  const { user, system } = process.cpuUsage();
  return (user + system) / 1000;
};

/** CPU milliseconds every core of the machine has been busy so far, whoever used them. */
function machineBusyMs() {
  const [, ...ticks] = readFileSync("/proc/stat", "utf8").split("\n")[0].trim().split(/\s+/);
  // Ticks of 10 ms: user, nice, system, idle, iowait, irq, softirq, steal.
  const [user, nice, system, , , irq, softirq, steal] = ticks.map(Number);
  return (user + nice + system + irq + softirq + steal) * 10;
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const percentile = (sorted, p) =>
  sorted.length === 0 ? NaN : sorted[Math.min(sorted.length - 1, Math.floor(p * sorted.length))];

// ---- what is measured ----

/** Every request's time and outcome, with the operation's name and when it began. */
class Recorder {
  constructor() {
    this.records = [];
    this.problems = new Map();
  }

  request(label, ms, outcome, detail) {
    this.records.push({ label, ms, outcome, startedAt: performance.now() - ms });
    if (outcome !== "ok") {
      const key = `${outcome}: ${label}: ${detail}`;
      this.problems.set(key, (this.problems.get(key) ?? 0) + 1);
    }
  }

  /** Figures over the records that `keep` accepts (all by default). */
  summary(keep = () => true) {
    const records = this.records.filter(keep);
    // A request without a usable answer has no time worth averaging.
    const times = records
      .filter((record) => record.outcome !== "server")
      .map((record) => record.ms)
      .sort((a, b) => a - b);
    const count = (outcome) => records.filter((record) => record.outcome === outcome).length;
    return {
      requests: records.length,
      averageMs: times.reduce((sum, t) => sum + t, 0) / times.length,
      p50Ms: percentile(times, 0.5),
      p99Ms: percentile(times, 0.99),
      maxMs: times.at(-1),
      server: count("server"),
      refused: count("refused"),
    };
  }

  /** The operation names, most requested first. */
  labels() {
    const counts = new Map();
    for (const { label } of this.records) counts.set(label, (counts.get(label) ?? 0) + 1);
    return [...counts].sort((a, b) => b[1] - a[1]).map(([label]) => label);
  }
}

/**
 * Each edit's deliveries to the members' sockets, and whether every socket ends on each
 * record's final state. A subscriber reads the record as it is when the event reaches it, so
 * of two quick edits of one record a socket may be shown the later one twice and the earlier
 * one never: what must hold is that every socket ends on the state the record kept.
 */
class LiveEvents {
  constructor() {
    this.next = 1;
    this.edits = new Map();
    // Per record ("project:<id>"), its last edit's marker and the team whose members follow it.
    this.records = new Map();
    // Per person and record, the marker of the last event that person's socket got about it.
    this.lastSeen = new Map();
    this.latencies = [];
    this.repeats = 0;
    this.unexpected = 0;
    this.strays = 0;
    this.drops = [];
  }

  /**
   * Registers an edit of `recordId` that every person of `team` whose socket is listening now
   * should hear of; answers its marker, to be written into the record's name.
   */
  mark(subscriptionId, recordId, team) {
    const marker = this.next++;
    const audience = new Set(team.members.filter((p) => p.listening).map((p) => p.index));
    this.edits.set(marker, { sentAt: performance.now(), audience, heardBy: new Set() });
    this.records.set(`${subscriptionId}:${recordId}`, { lastMarker: marker, team });
    return marker;
  }

  received(person, subscriptionId, payload) {
    const { record, marker } = eventOf(subscriptionId, payload);
    const edit = marker === null ? undefined : this.edits.get(marker);
    if (!edit) {
      // An event about a change that carries no marker (a member's arrival).
      this.strays += 1;
      return;
    }
    this.lastSeen.set(`${person.index}/${subscriptionId}:${record}`, marker);
    if (edit.heardBy.has(person.index)) {
      this.repeats += 1;
    } else {
      edit.heardBy.add(person.index);
      if (edit.audience.has(person.index)) this.latencies.push(performance.now() - edit.sentAt);
      // A socket opened while the edit was on its way may hear of it too.
      else this.unexpected += 1;
    }
  }

  /** Drops an edit the service refused: nobody should hear of it. */
  cancel(marker) {
    this.edits.delete(marker);
  }

  /**
   * Compares what each member's socket saw last of every edited record with the record's state
   * now, read by one member of its team: `finalMarkers` maps "kind:id" to the marker its name
   * carries. Only sockets that listened from the record's last edit on are held to it.
   */
  converged(finalMarkers) {
    let pairs = 0;
    const stale = [];
    for (const [key, { lastMarker, team }] of this.records) {
      const audience = this.edits.get(lastMarker)?.audience ?? new Set();
      for (const person of team.members) {
        if (!audience.has(person.index) || !person.listening) continue;
        pairs += 1;
        const seen = this.lastSeen.get(`${person.index}/${key}`);
        if (seen !== finalMarkers.get(key)) {
          stale.push(`${person.email} saw #${seen} of ${key}, now #${finalMarkers.get(key)}`);
        }
      }
    }
    return { pairs, stale };
  }

  summary() {
    const sorted = [...this.latencies].sort((a, b) => a - b);
    return {
      edits: this.edits.size,
      delivered: sorted.length,
      p50Ms: percentile(sorted, 0.5),
      p99Ms: percentile(sorted, 0.99),
      maxMs: sorted.at(-1),
    };
  }
}

/** The marker each edited record's name carries now, read by one member of each team. */
async function finalMarkers(teams) {
  const markers = new Map();
  const note = (kind, id, name) => {
    const found = /#(\d+)$/.exec(name ?? "");
    if (found) markers.set(`${kind}:${id}`, Number(found[1]));
  };
  for (const team of teams) {
    const reader = team.members.find((person) => person.cookies.size > 0);
    if (!reader) continue;
    const read = (query) => reader.graphql("final", query);
    const { getTeam } = await read("{ getTeam { id name } }");
    note("team", getTeam.id, getTeam.name);
    const { getUsers } = await read("{ getUsers { id firstname } }");
    for (const user of getUsers) note("user", user.id, user.firstname);
    const { getProjects } = await read("{ getProjects { id name } }");
    for (const project of getProjects) note("project", project.id, project.name);
  }
  return markers;
}

// ---- seeding, through the API ----

/**
 * One team: its owner signs up and confirms the address, invites the others, who complete
 * their accounts from the mailed links, and makes the team's spaces with everybody in them.
 * Answers { id, index, spaces, members }.
 */
async function seedTeam(teamIndex, people) {
  const [owner, ...others] = people;
  await owner.graphql(
    "seed",
    "mutation ($email: String, $password: String, $firstname: String, $lastname: String) " +
      "{ setUserBasic(email: $email, password: $password, firstname: $firstname, " +
      "lastname: $lastname) { token } }",
    { email: owner.email, password: PASSWORD, firstname: `Person ${owner.index}`, lastname: "B" },
  );
  const confirmation = await owner.newestMail();
  const verified = await owner.graphql(
    "seed",
    "query ($email: String!, $token: String!) { verifyAccount(email: $email, token: $token) " +
      "{ user { id team { id } } } }",
    { email: owner.email, token: confirmation.searchParams.get("token") },
  );
  owner.id = verified.verifyAccount.user.id;
  const teamId = verified.verifyAccount.user.team.id;
  for (const person of others) {
    await owner.graphql("seed", "mutation ($email: String) { addUserTeam(email: $email) { id } }", {
      email: person.email,
    });
    const invitation = await person.newestMail();
    const completed = await person.graphql(
      "seed",
      "mutation ($id: ID!, $firstname: String!, $lastname: String!, $email: String!, " +
        "$password: String!, $token: String) { ediUserBasic(id: $id, firstname: $firstname, " +
        "lastname: $lastname, email: $email, password: $password, token: $token) " +
        "{ user { id } } }",
      {
        id: invitation.pathname.split("/").at(-1),
        firstname: `Person ${person.index}`,
        lastname: "B",
        email: person.email,
        password: PASSWORD,
        token: invitation.searchParams.get("token"),
      },
    );
    person.id = completed.ediUserBasic.user.id;
  }
  const spaces = [];
  for (let k = 1; k <= SPACES_PER_TEAM; k += 1) {
    const made = await owner.graphql(
      "seed",
      "mutation ($name: String!, $users: [ID!]) { setProject(name: $name, users: $users) { id } }",
      { name: `Space ${k} of team ${teamIndex}`, users: others.map((person) => person.id) },
    );
    spaces.push(made.setProject.id);
  }
  return { id: teamId, index: teamIndex, spaces, members: people };
}

async function seed(url) {
  const people = Array.from(
    { length: peopleCount },
    (_, index) =>
      new Person({ url, index, email: `person${index}@scale.bench.test`, password: PASSWORD }),
  );
  const groups = [];
  for (let start = 0; start < people.length; start += TEAM_SIZE) {
    groups.push(people.slice(start, start + TEAM_SIZE));
  }
  let nextGroup = 0;
  const worker = async () => {
    while (nextGroup < groups.length) {
      const index = nextGroup++;
      const team = await seedTeam(index, groups[index]);
      for (const person of groups[index]) person.team = team;
    }
  };
  await Promise.all(Array.from({ length: SEEDING_CONCURRENCY }, worker));
  // The workload signs everybody in afresh.
  for (const person of people) {
    person.leave();
    person.cookies.clear();
  }
  return people;
}

// ---- the workload ----

/** One person's session: arrive, sign in, start the client, open the socket, then work. */
async function work(person, { recorder, live, arriveAt, deadline, failures }) {
  await sleep(arriveAt);
  const attempt = async (what, step) => {
    try {
      await step();
      return true;
    } catch (error) {
      // A mistake in this script ends the run; anything the service or the network did is
      // counted (the request itself was recorded) and the person goes on.
      if (error instanceof TypeError || error instanceof ReferenceError) throw error;
      failures.set(what, (failures.get(what) ?? 0) + 1);
      return false;
    }
  };
  if (!(await attempt("sign in", () => signIn(person, recorder)))) return;
  await attempt("reload", () => startUp(person, recorder));
  const opened = await attempt("open socket", () =>
    person.openSocket(
      SUBSCRIPTIONS.map(({ id, query, variables }) => ({
        id,
        query,
        variables: variables(person),
      })),
      {
        onNext: (id, payload) => live.received(person, id, payload),
        onDrop: (reason) => {
          person.listening = false;
          live.drops.push(`${person.email}: ${reason}`);
        },
      },
    ),
  );
  // The service registers a subscription as its frame arrives; a moment later it is live.
  if (opened) setTimeout(() => (person.listening = true), 200);

  while (performance.now() < deadline) {
    await sleep(THINK_MS.min + Math.random() * (THINK_MS.max - THINK_MS.min));
    if (performance.now() >= deadline) break;
    const operation = pickOperation();
    const markers = [];
    const mark = (subscriptionId, recordId) => {
      const marker = live.mark(subscriptionId, recordId, person.team);
      markers.push(marker);
      return marker;
    };
    const done = await attempt(operation.name, () => operation.run(person, { recorder, mark }));
    if (!done) markers.forEach((marker) => live.cancel(marker));
  }
}

// ---- the run ----

const loadBefore = loadavg()[0];
const cluster = await startScaleCluster({ instances: instanceCount, serviceBinary });
let report;
try {
  const seedingStarted = performance.now();
  const people = await seed(cluster.url);
  const seedingSeconds = (performance.now() - seedingStarted) / 1000;

  const recorder = new Recorder();
  const live = new LiveEvents();
  const failures = new Map();
  const cpuBefore = { ...cluster.cpuMs(), generator: generatorCpuMs(), machine: machineBusyMs() };
  const started = performance.now();
  const deadline = started + durationMs;
  await Promise.all(
    people.map((person, index) =>
      work(person, {
        recorder,
        live,
        arriveAt: (index / people.length) * ARRIVAL_MS,
        deadline,
        failures,
      }),
    ),
  );
  const workSeconds = (performance.now() - started) / 1000;
  const cpuAfter = { ...cluster.cpuMs(), generator: generatorCpuMs(), machine: machineBusyMs() };
  const cpuSeconds = Object.fromEntries(
    Object.keys(cpuAfter).map((part) => [part, (cpuAfter[part] - cpuBefore[part]) / 1000]),
  );
  await sleep(SETTLE_MS);
  const teams = [...new Set(people.map((person) => person.team))];
  const convergence = live.converged(await finalMarkers(teams));
  for (const person of people) person.leave();
  report = {
    seedingSeconds,
    workSeconds,
    steadyFrom: started + ARRIVAL_MS,
    cpuSeconds,
    convergence,
    recorder,
    live,
    failures,
  };
} finally {
  await cluster.stop();
}

// ---- the report ----

const {
  seedingSeconds,
  workSeconds,
  steadyFrom,
  cpuSeconds,
  convergence,
  recorder,
  live,
  failures,
} = report;
const events = live.summary();
const ms = (value) => `${value.toFixed(1)} ms`;
const verdict = (ok) => (ok ? "met" : "MISSED");
const describe = (figures) => {
  const serverPercent = (100 * figures.server) / figures.requests;
  return [
    `average ${ms(figures.averageMs)} (goal < ${GOALS.averageMs} ms: ` +
      `${verdict(figures.averageMs < GOALS.averageMs)}), p50 ${ms(figures.p50Ms)}, ` +
      `p99 ${ms(figures.p99Ms)} (goal < ${GOALS.p99Ms} ms: ` +
      `${verdict(figures.p99Ms < GOALS.p99Ms)}), max ${ms(figures.maxMs)}`,
    `server errors ${figures.server} of ${figures.requests} (${serverPercent.toFixed(4)} %, ` +
      `goal < ${GOALS.serverErrorPercent} %: ` +
      `${verdict(serverPercent < GOALS.serverErrorPercent)}); refused on purpose ${figures.refused}`,
  ];
};
const total = recorder.summary();
const steady = recorder.summary((record) => record.startedAt >= steadyFrom);

console.log(
  `${instanceCount} instances on PostgreSQL behind nginx; ${peopleCount} people in teams of ` +
    `${TEAM_SIZE}, ${SPACES_PER_TEAM} spaces per team, thinking ${THINK_MS.min / 1000} to ` +
    `${THINK_MS.max / 1000} s between operations, arriving (and signing in) over the first ` +
    `${(ARRIVAL_MS / 1000).toFixed(0)} s`,
);
console.log(
  `seeded through the API in ${seedingSeconds.toFixed(1)} s; this machine's load average ` +
    `(1 min) was ${loadBefore.toFixed(1)} before the run, ${loadavg()[0].toFixed(1)} at its end`,
);
if (STARTUP.leftOut.length > 0) {
  console.log(`start-up queries the service does not serve yet: ${STARTUP.leftOut.join(", ")}`);
}
console.log(
  `workload: ${workSeconds.toFixed(0)} s, ${total.requests} requests ` +
    `(${(total.requests / workSeconds).toFixed(1)} req/s)`,
);
const ours = cpuSeconds.instances + cpuSeconds.postgres + cpuSeconds.nginx + cpuSeconds.generator;
console.log(
  `  CPU used meanwhile, of ${availableParallelism()} cores x ${workSeconds.toFixed(0)} s: ` +
    `instances ${cpuSeconds.instances.toFixed(1)} s (${(
      (1000 * cpuSeconds.instances) /
      total.requests
    ).toFixed(2)} ms per request), PostgreSQL ${cpuSeconds.postgres.toFixed(1)} s, nginx ` +
    `${cpuSeconds.nginx.toFixed(1)} s, this load generator ${cpuSeconds.generator.toFixed(1)} s; ` +
    `other work on the machine ${Math.max(0, cpuSeconds.machine - ours).toFixed(1)} s`,
);
console.log(`  whole run: ${describe(total).join("\n             ")}`);
console.log(`  after the arrivals: ${describe(steady).join("\n                      ")}`);
console.log("  by operation (whole run):");
for (const label of recorder.labels()) {
  const figures = recorder.summary((record) => record.label === label);
  console.log(
    `    ${label.padEnd(12)} ${String(figures.requests).padStart(7)} requests, ` +
      `average ${ms(figures.averageMs)}, p99 ${ms(figures.p99Ms)}` +
      (figures.server + figures.refused > 0
        ? `, ${figures.server} server errors, ${figures.refused} refused`
        : ""),
  );
}
for (const [problem, count] of recorder.problems) console.log(`    ${count} x ${problem}`);
for (const [what, count] of failures) console.log(`    ${count} x "${what}" did not complete`);
console.log(
  `live events: ${events.edits} edits, ${events.delivered} deliveries of an edit's own state ` +
    `to a member's socket, from sending the edit to arrival p50 ${ms(events.p50Ms)}, p99 ` +
    `${ms(events.p99Ms)}, max ${ms(events.maxMs)}; ${live.repeats} showed a state the socket ` +
    `had seen (a later edit of the record had landed), ${live.unexpected} reached sockets ` +
    `opened meanwhile, ${live.strays} were about other changes`,
);
console.log(
  `  ${convergence.pairs - convergence.stale.length} of ${convergence.pairs} (socket, edited ` +
    `record) pairs ended on the record's final state; ${convergence.stale.length} stale`,
);
for (const stale of convergence.stale.slice(0, 5)) console.log(`    stale: ${stale}`);
for (const drop of live.drops.slice(0, 5)) console.log(`  socket dropped: ${drop}`);
if (live.drops.length > 5) console.log(`  ... ${live.drops.length} sockets dropped in all`);
console.log(
  `operations available to the workload: ${OPERATIONS.map((o) => `${o.name} (${o.weight})`).join(", ")}`,
);
console.log(
  "note: load generator, nginx, the instances and PostgreSQL share this machine's cores; the " +
    "figures measure the design, not the capacity of a deployment.",
);
