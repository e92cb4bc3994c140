// What the simulated people of the scale benchmark do, as the client does it: its own
// operations, read from its catalogue (src/js/queries), and only those the service serves
// (root fields not on service/schema/pending_root_fields.txt). A new operation joins the
// workload as one entry of OPERATIONS (and, when it is live, of SUBSCRIPTIONS).
import { readdirSync, readFileSync } from "node:fs";
import path from "node:path";
import { parse, print, visit } from "graphql";

const root = path.resolve(import.meta.dirname, "..");
const queriesDir = path.join(root, "src/js/queries");

// ---- the catalogue ----

const definitions = readdirSync(queriesDir)
  .filter((file) => file.endsWith(".graphql"))
  .flatMap((file) => parse(readFileSync(path.join(queriesDir, file), "utf8")).definitions);
const fragments = new Map(
  definitions.filter((d) => d.kind === "FragmentDefinition").map((d) => [d.name.value, d]),
);
const operations = new Map(
  definitions.filter((d) => d.kind === "OperationDefinition").map((d) => [d.name.value, d]),
);
const pending = new Set(
  readFileSync(path.join(root, "service/schema/pending_root_fields.txt"), "utf8")
    .split("\n")
    .map((line) => line.trim())
    .filter((line) => line && !line.startsWith("#")),
);

function catalogued(name) {
  const operation = operations.get(name);
  if (!operation) throw new Error(`the client's catalogue has no operation ${name}`);
  return operation;
}

/** The text of catalogue operation `name` with every fragment it spreads, directly or not. */
export function documentOf(name) {
  const needed = new Set();
  const waiting = [catalogued(name)];
  while (waiting.length > 0) {
    visit(waiting.pop(), {
      FragmentSpread(node) {
        if (needed.has(node.name.value)) return;
        needed.add(node.name.value);
        waiting.push(fragments.get(node.name.value));
      },
    });
  }
  return [catalogued(name), ...[...needed].map((f) => fragments.get(f))].map(print).join("\n");
}

/** Whether the service serves every root field of catalogue operation `name`. */
export function served(name) {
  return catalogued(name).selectionSet.selections.every((field) => !pending.has(field.name.value));
}

// ---- start-up ----

// The client's start-up queries in its three stages (src/utils/startup/prefetch-initial-data.ts
// on the overview): the user first, then the lists the first screens need together, then the
// ones fetched in the background.
const STARTUP_STAGES = [
  [{ name: "GetUser" }],
  [
    { name: "GetTeam" },
    { name: "GetUsers" },
    { name: "GetProjects" },
    { name: "GetPrivats" },
    { name: "GetAiConversations" },
    { name: "GetTasks" },
    { name: "GetFiles" },
  ],
  [
    { name: "GetNotifications", variables: { first: 20 } },
    { name: "GetEvents" },
    { name: "GetVideocalls" },
    { name: "GetTeams" },
  ],
];

/** The stages with the queries the service serves today, and the names left out. */
export const STARTUP = {
  stages: STARTUP_STAGES.map((stage) =>
    stage.filter(({ name }) => served(name)).map((q) => ({ ...q, query: documentOf(q.name) })),
  ),
  leftOut: STARTUP_STAGES.flat()
    .filter(({ name }) => !served(name))
    .map(({ name }) => name),
};

/** Runs the client's start-up queries as the client does, stage after stage. */
async function startUp(person, recorder) {
  for (const stage of STARTUP.stages) {
    await Promise.all(
      stage.map(({ name, query, variables }) => person.graphql(name, query, variables, recorder)),
    );
  }
}

// ---- live events ----

// Every edit in the workload writes a marker "#N" into the name it changes, so that each
// delivery can be matched to the edit that caused it and timed from the moment it was sent.
const MARKER = /#(\d+)$/;

/**
 * The subscriptions every person's socket holds, as the dashboard opens them, with where each
 * event carries the edited name.
 */
export const SUBSCRIPTIONS = [
  {
    id: "user",
    name: "SubUser",
    variables: (person) => ({ team: person.team.id }),
    record: (event) => event?.subUser?.id,
    markedName: (event) => event?.subUser?.firstname,
  },
  {
    id: "team",
    name: "SubTeam",
    variables: (person) => ({ user: person.id }),
    record: (event) => event?.subTeam?.id,
    markedName: (event) => event?.subTeam?.name,
  },
  {
    id: "project",
    name: "SubProject",
    variables: () => ({}),
    record: (event) => event?.subProject?.id,
    markedName: (event) => event?.subProject?.name,
  },
].map((subscription) => ({ ...subscription, query: documentOf(subscription.name) }));

/**
 * What an event on subscription `id` is about: { record (its id), marker (or null when the
 * name carries none) }.
 */
export function eventOf(id, payload) {
  const subscription = SUBSCRIPTIONS.find((entry) => entry.id === id);
  const name = subscription?.markedName(payload?.data);
  const found = typeof name === "string" ? MARKER.exec(name) : null;
  return {
    record: subscription?.record(payload?.data) ?? null,
    marker: found ? Number(found[1]) : null,
  };
}

// ---- the operations ----

const random = (list) => list[Math.floor(Math.random() * list.length)];

/**
 * Each entry: `name`, `weight` (how often a person picks it, relative to the others) and
 * `run(person, { recorder, mark })`. `mark(subscriptionId, recordId)` registers an edit of that
 * record whose event every member of the person's team should receive, and answers the marker
 * to write into the record's name.
 * Reads dominate, as they do for people working in a workspace.
 */
export const OPERATIONS = [
  {
    // A page load: the whole start-up again.
    name: "reload",
    weight: 4,
    run: (person, { recorder }) => startUp(person, recorder),
  },
  {
    name: "open team",
    weight: 6,
    run: (person, { recorder }) =>
      Promise.all([
        person.graphql("GetTeam", documentOf("GetTeam"), {}, recorder),
        person.graphql("GetUsers", documentOf("GetUsers"), {}, recorder),
      ]),
  },
  {
    name: "open spaces",
    weight: 6,
    run: (person, { recorder }) =>
      person.graphql("GetProjects", documentOf("GetProjects"), {}, recorder),
  },
  {
    name: "edit profile",
    weight: 3,
    run: (person, { recorder, mark }) =>
      person.graphql(
        "EdiUser",
        documentOf("EdiUser"),
        { id: person.id, firstname: `Person ${person.index} #${mark("user", person.id)}` },
        recorder,
      ),
  },
  {
    name: "edit setting",
    weight: 2,
    run: (person, { recorder }) =>
      person.graphql(
        "SetSetting",
        documentOf("SetSetting"),
        { name: random(["notifications", "sounds"]), active: Math.random() < 0.5 },
        recorder,
      ),
  },
  {
    name: "edit space",
    weight: 3,
    run: (person, { recorder, mark }) => {
      const space = random(person.team.spaces);
      return person.graphql(
        "EdiProject",
        documentOf("EdiProject"),
        { id: space, name: `Space of team ${person.team.index} #${mark("project", space)}` },
        recorder,
      );
    },
  },
  {
    name: "edit team",
    weight: 1,
    run: (person, { recorder, mark }) =>
      person.graphql(
        "UpdateTeam",
        documentOf("UpdateTeam"),
        {
          team: person.team.id,
          name: `Team ${person.team.index} #${mark("team", person.team.id)}`,
        },
        recorder,
      ),
  },
  {
    // The page renews its short-lived access token with the refresh cookie (rotated each time).
    name: "refresh session",
    weight: 0.5,
    run: (person, { recorder }) =>
      person.graphql("RefreshToken", documentOf("RefreshToken"), {}, recorder),
  },
  {
    // Sign-in hashes the password (Argon2id, about 0.2 s of CPU): people who stay signed in
    // do it rarely, here about once in eight minutes of work, besides the sign-in on arrival.
    name: "sign in again",
    weight: 0.1,
    run: (person, { recorder }) => signIn(person, recorder),
  },
];

/** Signs the person in with their password; keeps the session cookies. */
export async function signIn(person, recorder) {
  await person.graphql(
    "Login",
    documentOf("Login"),
    { email: person.email, password: person.password },
    recorder,
  );
}

/** Picks an operation by weight. */
export function pickOperation() {
  const total = OPERATIONS.reduce((sum, operation) => sum + operation.weight, 0);
  let left = Math.random() * total;
  for (const operation of OPERATIONS) {
    left -= operation.weight;
    if (left < 0) return operation;
  }
  return OPERATIONS.at(-1);
}

export { startUp };
