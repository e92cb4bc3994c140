// Baseline for the GraphQL benchmark: graphql-js and graphql-ws on Node over the service's own
// tables, answering getUser, getTeam, getUsers, ediUser, subUser and getTasks(project) of the
// real schema with the same rows and the same JSON as the service. Nested fields resolve lazily
// and statements are prepared once, as a plain graphql-js server would do it; a task's nested
// records come through per-request loaders (each person, state list and parent read once per
// request, the project's assignees in one query), as DataLoader would batch them. Two stores: a copy of the service's
// SQLite file (better-sqlite3, synchronous), or the service's PostgreSQL database (node-postgres,
// a pool of connections and named statements). Resolvers await either alike.
//
// Auth is cookie-free: the caller names its user id as "Bearer <user id>" (HTTP authorization
// header, or connection_init's authorization for sockets); only that the user exists and is
// active is checked, as the service checks after verifying its token.
//
// Usage: node graphql-server.mjs <database file>       SQLite
//        node graphql-server.mjs --postgres            PostgreSQL at $BASELINE_DATABASE_URL
//                                                      (not an argument: it holds a password)
// Prints {"msg":"listening","url":...}.
import { EventEmitter } from "node:events";
import { readFileSync } from "node:fs";
import http from "node:http";
import path from "node:path";
import Database from "better-sqlite3";
import { buildSchema, graphql } from "graphql";
import { useServer } from "graphql-ws/use/ws";
import pg from "pg";
import { WebSocketServer } from "ws";

const [target] = process.argv.slice(2);
const schemaFile = path.resolve(import.meta.dirname, "../../service/schema/schema.graphql");
const schema = buildSchema(readFileSync(schemaFile, "utf8"));

const userColumns =
  "id, email, firstname, lastname, profile_img, state, language, theme, role, description, " +
  "currency, rate, logged, login, device_id, created_at, updated_at";
const taskColumns =
  "id, project_id, state_id, id_code, name, color, logo, cover, description, " +
  "yjs_state IS NOT NULL AS has_yjs_state, route, position_section, position_duedate, " +
  "position_asignee, user_position, priority, deadline, completed_at, length_minutes, " +
  "length_hours, length_days, length_weeks, parent_task_id, recurrent_frequency, " +
  "recurrent_amount, author_id, last_message, created_at, updated_at";
const madeOrder = target === "--postgres" ? "created_seq" : "rowid";
// Every statement, in the SQL both databases take; "?" marks a parameter.
const statements = {
  activeUser: "SELECT 1 FROM users WHERE id = ? AND state = 'active'",
  user: `SELECT ${userColumns} FROM users WHERE id = ?`,
  currentTeam:
    "SELECT u.current_team_id AS id FROM users u JOIN memberships m ON m.team_id = " +
    "u.current_team_id AND m.user_id = u.id AND m.status = 'member' WHERE u.id = ?",
  membership: "SELECT status FROM memberships WHERE team_id = ? AND user_id = ?",
  markLogged: "UPDATE users SET logged = TRUE WHERE id = ? AND logged = FALSE",
  settings:
    "SELECT id, name, active, created_at, updated_at FROM settings WHERE user_id = ? " +
    "ORDER BY created_at",
  team:
    "SELECT id, name, logo, url, author_id, ambient_answers, brain_mention, reports_ai, " +
    "created_at FROM teams WHERE id = ?",
  teamPeople:
    "SELECT u.id, u.email, u.firstname, u.lastname, u.profile_img, m.status, u.state " +
    "FROM memberships m JOIN users u ON u.id = m.user_id WHERE m.team_id = ? " +
    "ORDER BY m.created_at, u.id",
  // Everyone with a membership (members and invited), in the service's getUsers order.
  teamUsers:
    `SELECT ${userColumns.replace(/(^|, )/g, "$1u.")} FROM memberships m ` +
    "JOIN users u ON u.id = m.user_id WHERE m.team_id = ? ORDER BY m.created_at, m.user_id",
  userTeams: "SELECT team_id FROM memberships WHERE user_id = ?",
  projectMember:
    "SELECT 1 FROM project_members pm JOIN projects p ON p.id = pm.project_id " +
    "JOIN memberships m ON m.team_id = p.team_id AND m.user_id = pm.user_id " +
    "AND m.status = 'member' WHERE pm.project_id = ? AND pm.user_id = ? AND pm.status = 'joined'",
  projectName: "SELECT id, name FROM projects WHERE id = ?",
  projectStates: "SELECT id, value, icon FROM task_states WHERE project_id = ?",
  // In the order they were made: the rowid on SQLite, created_seq on PostgreSQL.
  projectTasks: `SELECT ${taskColumns} FROM tasks WHERE project_id = ? ORDER BY ${madeOrder}`,
  projectAssignees:
    "SELECT a.task_id, a.user_id FROM task_assignees a JOIN tasks t ON t.id = a.task_id " +
    `WHERE t.project_id = ? ORDER BY a.${madeOrder}`,
  taskName: "SELECT id, name FROM tasks WHERE id = ?",
  person: "SELECT id, firstname, lastname, profile_img FROM users WHERE id = ?",
  touch: "UPDATE users SET updated_at = ? WHERE id = ?",
};
// ediUser's editable text columns, by argument name.
const editable = {
  firstname: "firstname",
  lastname: "lastname",
  profileImg: "profile_img",
  role: "role",
  theme: "theme",
  currency: "currency",
  description: "description",
};
const columnUpdates = Object.fromEntries(
  Object.entries({ ...editable, rate: "rate" }).map(([arg, column]) => [
    `update_${arg}`,
    `UPDATE users SET ${column} = ? WHERE id = ?`,
  ]),
);
Object.assign(statements, columnUpdates);

// ediUser's writes, in the order of the arguments given: [statement name, parameters] pairs.
function userWrites(userId, args) {
  const writes = [];
  for (const arg of Object.keys(editable)) {
    if (arg in args) {
      writes.push([`update_${arg}`, [typeof args[arg] === "string" ? args[arg] : null, userId]]);
    }
  }
  if ("rate" in args) writes.push(["update_rate", [args.rate ?? null, userId]]);
  writes.push(["touch", [new Date().toISOString(), userId]]);
  return writes;
}

// The SQLite store: the service's connection settings, statements prepared once.
function openSqlite(file) {
  const db = new Database(file);
  db.pragma("journal_mode = WAL");
  db.pragma("synchronous = NORMAL");
  db.pragma("foreign_keys = ON");
  db.pragma("busy_timeout = 5000");
  const prepared = Object.fromEntries(
    Object.entries(statements).map(([name, sql]) => [name, db.prepare(sql)]),
  );
  const writeAll = db.transaction((writes) => {
    for (const [name, params] of writes) prepared[name].run(...params);
  });
  return {
    get: (name, ...params) => prepared[name].get(...params),
    all: (name, ...params) => prepared[name].all(...params),
    run: (name, ...params) => prepared[name].run(...params),
    transaction: (writes) => writeAll(writes),
    close: () => db.close(),
  };
}

// The PostgreSQL store: a pool of connections, each statement prepared once per connection
// under its name. BIGINT comes back as a number, as from SQLite.
function openPostgres(url) {
  pg.types.setTypeParser(pg.types.builtins.INT8, Number);
  const pool = new pg.Pool({ connectionString: url, max: 10 });
  const texts = Object.fromEntries(
    Object.entries(statements).map(([name, sql]) => {
      let place = 0;
      return [name, sql.replace(/\?/g, () => `$${(place += 1)}`)];
    }),
  );
  const query = (client, name, params) => client.query({ name, text: texts[name], values: params });
  return {
    get: async (name, ...params) => (await query(pool, name, params)).rows[0],
    all: async (name, ...params) => (await query(pool, name, params)).rows,
    run: (name, ...params) => query(pool, name, params),
    transaction: async (writes) => {
      const client = await pool.connect();
      try {
        await client.query("BEGIN");
        for (const [name, params] of writes) await query(client, name, params);
        await client.query("COMMIT");
      } catch (error) {
        await client.query("ROLLBACK");
        throw error;
      } finally {
        client.release();
      }
    },
    close: () => pool.end(),
  };
}

let store;
if (target === "--postgres") {
  const url = process.env.BASELINE_DATABASE_URL;
  if (!url) throw new Error("--postgres needs BASELINE_DATABASE_URL");
  store = openPostgres(url);
} else if (target) {
  store = openSqlite(target);
} else {
  throw new Error("usage: node graphql-server.mjs <database file> | --postgres");
}

function requireUser(context) {
  if (!context.userId) throw new Error("No access token");
  return context.userId;
}

async function currentTeam(userId) {
  return (await store.get("currentTeam", userId))?.id ?? null;
}

// A user as `viewer` may see it: the private fields only for the user themself. Flags are
// 0 and 1 in SQLite, booleans in PostgreSQL.
function userObject(row, viewer, withTeam = false) {
  const user = {
    id: row.id,
    email: row.email,
    firstname: row.firstname,
    lastname: row.lastname,
    profileImg: row.profile_img,
    isAuth: row.state === "active",
    language: row.language,
    theme: row.theme,
    role: row.role,
    description: row.description,
    currency: row.currency,
    rate: row.rate,
    createdAt: row.created_at,
    updatedAt: row.updated_at,
  };
  if (row.id === viewer) {
    Object.assign(user, { logged: Boolean(row.logged), login: row.login, deviceId: row.device_id });
    user.own = true;
    user.withTeam = withTeam;
  }
  return user;
}

async function userById(id, viewer, withTeam = false) {
  const row = await store.get("user", id);
  return row ? userObject(row, viewer, withTeam) : null;
}

async function teamObject(id, viewer) {
  const row = await store.get("team", id);
  if (!row) return null;
  const users = [];
  const invited = [];
  for (const person of await store.all("teamPeople", id)) {
    const user = {
      id: person.id,
      email: person.email,
      firstname: person.firstname,
      lastname: person.lastname,
      profileImg: person.profile_img,
      isAuth: person.state === "active",
    };
    if (person.status === "member") users.push(user);
    invited.push(user);
  }
  return {
    id: row.id,
    name: row.name,
    logo: row.logo,
    url: row.url,
    ambientAnswers: Boolean(row.ambient_answers),
    brainMention: Boolean(row.brain_mention),
    reportsAi: Boolean(row.reports_ai),
    storage: 0,
    createdAt: row.created_at,
    users,
    invited,
    authorId: row.author_id,
    viewer,
  };
}

// Live events: one emitter; each subscription is an async iterator over the events it may see.
const bus = new EventEmitter();
bus.setMaxListeners(0);

// `keep` may ask the database; the events it keeps still come out in the order they went in.
function listen(topic, keep) {
  const queued = [];
  const waiting = [];
  let sorted = Promise.resolve();
  const hand = (event) => {
    const resolve = waiting.shift();
    if (resolve) resolve({ value: event, done: false });
    else queued.push(event);
  };
  const listener = (event) => {
    sorted = sorted.then(async () => {
      if (await keep(event)) hand(event);
    });
  };
  bus.on(topic, listener);
  return {
    [Symbol.asyncIterator]() {
      return this;
    },
    next() {
      if (queued.length > 0) return Promise.resolve({ value: queued.shift(), done: false });
      return new Promise((resolve) => waiting.push(resolve));
    },
    return() {
      bus.off(topic, listener);
      for (const resolve of waiting.splice(0)) resolve({ value: undefined, done: true });
      return Promise.resolve({ value: undefined, done: true });
    },
  };
}

const fields = (type) => schema.getType(type).getFields();
const query = fields("Query");
const mutation = fields("Mutation");
const subscription = fields("Subscription");

query.getUser.resolve = async (_, __, context) => {
  const userId = requireUser(context);
  const user = await userById(userId, userId, true);
  // As the service: the first answer still says "first session".
  await store.run("markLogged", userId);
  return user;
};

query.getTeam.resolve = async (_, __, context) => {
  const userId = requireUser(context);
  const team = await currentTeam(userId);
  return team ? teamObject(team, userId) : null;
};

query.getUsers.resolve = async (_, args, context) => {
  const userId = requireUser(context);
  if (args.project || args.task) throw new Error("Only the team's members are in this baseline");
  const team = await currentTeam(userId);
  if (!team) return [];
  return (await store.all("teamUsers", team)).map((row) => userObject(row, userId));
};

mutation.ediUser.resolve = async (_, args, context) => {
  const userId = requireUser(context);
  if (args.id !== userId) throw new Error("Not authorised");
  if (args.password) throw new Error("Password changes are not in this baseline");
  await store.transaction(userWrites(userId, args));
  const teams = (await store.all("userTeams", userId)).map((row) => row.team_id);
  bus.emit("subUser", { userId, teams });
  return userById(userId, userId, true);
};

async function isMember(team, userId) {
  return (await store.get("membership", team, userId))?.status === "member";
}

subscription.subUser.subscribe = async (_, args, context) => {
  const userId = requireUser(context);
  if (!(await isMember(args.team, userId))) throw new Error("Not authorised");
  // As the service, membership is checked again for every event.
  return listen(
    "subUser",
    async (event) => event.teams.includes(args.team) && (await isMember(args.team, userId)),
  );
};
subscription.subUser.resolve = (event, _, context) => userById(event.userId, context.userId);

// ---- tasks ----

// Memoises `load(key)` for one request: each key is read once however many fields ask for it.
function perRequest(context, name, load) {
  context.loaders ??= new Map();
  let loader = context.loaders.get(name);
  if (!loader) {
    const cache = new Map();
    loader = (key) => {
      if (!cache.has(key)) cache.set(key, load(key));
      return cache.get(key);
    };
    context.loaders.set(name, loader);
  }
  return loader;
}

const people = (context) =>
  perRequest(context, "people", async (id) => {
    const row = await store.get("person", id);
    return row
      ? {
          id: row.id,
          firstname: row.firstname,
          lastname: row.lastname,
          profileImg: row.profile_img,
        }
      : null;
  });
// The project's assignees, task by task, in the order they were given.
const assigneesOf = (context) =>
  perRequest(context, "assignees", async (projectId) => {
    const byTask = new Map();
    for (const row of await store.all("projectAssignees", projectId)) {
      if (!byTask.has(row.task_id)) byTask.set(row.task_id, []);
      byTask.get(row.task_id).push(row.user_id);
    }
    return byTask;
  });
const statesOf = (context) =>
  perRequest(context, "states", async (projectId) => {
    const states = new Map();
    for (const row of await store.all("projectStates", projectId)) states.set(row.id, row);
    return states;
  });

// The first two characters of a name, as the service's avatar text.
const letterOf = (name) => Array.from(name).slice(0, 2).join("");

function taskObject(row) {
  return {
    id: row.id,
    idCode: row.id_code,
    name: row.name,
    letter: letterOf(row.name),
    color: row.color,
    logo: row.logo,
    cover: row.cover,
    description: row.description,
    hasYjsState: Boolean(row.has_yjs_state),
    route: row.route,
    state: row.state_id,
    positionSection: row.position_section,
    positionDuedate: row.position_duedate,
    positionAsignee: row.position_asignee,
    userPosition: row.user_position,
    priority: row.priority,
    deadline: row.deadline,
    completedAt: row.completed_at,
    length: {
      minutes: row.length_minutes,
      hours: row.length_hours,
      days: row.length_days,
      weeks: row.length_weeks,
    },
    recurrentFrequency: row.recurrent_frequency,
    recurrentAmount: row.recurrent_amount,
    // No tags, followers, files, lists, time entries or code links in the service's tables yet.
    followers: [],
    tags: [],
    sprint: null,
    files: [],
    githubLinks: [],
    trackingTimes: [],
    totalTrackedTime: 0,
    lastMessage: row.last_message,
    updated: null,
    unread: 0,
    updatedAt: row.updated_at,
    createdAt: row.created_at,
    projectId: row.project_id,
    authorId: row.author_id,
    parentTaskId: row.parent_task_id,
  };
}

query.getTasks.resolve = async (_, args, context) => {
  const userId = requireUser(context);
  if (!args.project) throw new Error("Only one project's tasks are in this baseline");
  if (!(await store.get("projectMember", args.project, userId))) {
    throw new Error("Space not found");
  }
  return (await store.all("projectTasks", args.project)).map(taskObject);
};

const task = fields("Task");
task.project.resolve = (parent, _, context) =>
  perRequest(context, "projects", (id) => store.get("projectName", id))(parent.projectId);
task.stateProject.resolve = async (parent, _, context) =>
  parent.state ? ((await statesOf(context)(parent.projectId)).get(parent.state) ?? null) : null;
task.users.resolve = async (parent, _, context) => {
  const ids = (await assigneesOf(context)(parent.projectId)).get(parent.id) ?? [];
  const users = await Promise.all(ids.map((id) => people(context)(id)));
  return users.filter(Boolean);
};
task.author.resolve = (parent, _, context) =>
  parent.authorId ? people(context)(parent.authorId) : null;
task.parentTask.resolve = async (parent, _, context) => {
  if (!parent.parentTaskId) return null;
  const row = await perRequest(context, "parents", (id) => store.get("taskName", id))(
    parent.parentTaskId,
  );
  return row ? { id: row.id, name: row.name, letter: letterOf(row.name) } : null;
};

const user = fields("User");
user.settings.resolve = async (parent) =>
  parent.own
    ? (await store.all("settings", parent.id)).map((row) => ({
        id: row.id,
        name: row.name,
        active: Boolean(row.active),
        createdAt: row.created_at,
        updatedAt: row.updated_at,
      }))
    : null;
user.team.resolve = async (parent) => {
  if (!parent.withTeam) return null;
  const team = await currentTeam(parent.id);
  return team ? teamObject(team, parent.id) : null;
};
fields("Team").author.resolve = (parent) =>
  parent.authorId ? userById(parent.authorId, parent.viewer) : null;

async function userOf(authorization) {
  if (typeof authorization !== "string" || !authorization.startsWith("Bearer ")) return null;
  const id = authorization.slice("Bearer ".length);
  return (await store.get("activeUser", id)) ? id : null;
}

const server = http.createServer((request, response) => {
  if (request.method !== "POST" || request.url !== "/graphql") {
    response.writeHead(404).end();
    return;
  }
  const chunks = [];
  request.on("data", (chunk) => chunks.push(chunk));
  request.on("end", async () => {
    let body;
    try {
      body = JSON.parse(Buffer.concat(chunks).toString("utf8"));
    } catch {
      response.writeHead(400, { "content-type": "application/json" });
      response.end(JSON.stringify({ errors: [{ message: "The request body is not JSON." }] }));
      return;
    }
    const result = await graphql({
      schema,
      source: body.query,
      operationName: body.operationName,
      variableValues: body.variables,
      contextValue: { userId: await userOf(request.headers.authorization) },
    });
    response.writeHead(200, { "content-type": "application/json", "cache-control": "no-store" });
    response.end(JSON.stringify(result));
  });
});

const sockets = new WebSocketServer({ server, path: "/graphql" });
useServer(
  {
    schema,
    onConnect: async (context) => {
      const userId = await userOf(context.connectionParams?.authorization);
      if (!userId) return false;
      context.extra.userId = userId;
      return true;
    },
    context: (context) => ({ userId: context.extra.userId }),
  },
  sockets,
);

server.listen(0, "127.0.0.1", () => {
  console.log(
    JSON.stringify({ msg: "listening", url: `http://127.0.0.1:${server.address().port}` }),
  );
});
process.on("SIGTERM", () => {
  for (const socket of sockets.clients) socket.terminate();
  server.closeAllConnections();
  server.close(async () => {
    await store.close();
    process.exit(0);
  });
});
