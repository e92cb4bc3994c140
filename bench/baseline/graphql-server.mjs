// Baseline for the GraphQL benchmark: graphql-js and graphql-ws on Node over a copy of the
// service's SQLite file, answering getUser, getTeam, getUsers, ediUser and subUser of the real
// schema with the same rows and the same JSON as the service. Nested fields resolve lazily and
// statements are prepared once, as a plain graphql-js server would do it.
//
// Auth is cookie-free: the caller names its user id as "Bearer <user id>" (HTTP authorization
// header, or connection_init's authorization for sockets); only that the user exists and is
// active is checked, as the service checks after verifying its token.
//
// Usage: node graphql-server.mjs <database file>; prints {"msg":"listening","url":...}.
import { EventEmitter } from "node:events";
import { readFileSync } from "node:fs";
import http from "node:http";
import path from "node:path";
import Database from "better-sqlite3";
import { buildSchema, graphql } from "graphql";
import { useServer } from "graphql-ws/use/ws";
import { WebSocketServer } from "ws";

const [databaseFile] = process.argv.slice(2);
const schemaFile = path.resolve(import.meta.dirname, "../../service/schema/schema.graphql");
const schema = buildSchema(readFileSync(schemaFile, "utf8"));

// The service's connection settings.
const db = new Database(databaseFile);
db.pragma("journal_mode = WAL");
db.pragma("synchronous = NORMAL");
db.pragma("foreign_keys = ON");
db.pragma("busy_timeout = 5000");

const userColumns =
  "id, email, firstname, lastname, profile_img, state, language, theme, role, description, " +
  "currency, rate, logged, login, device_id, created_at, updated_at";
const sql = {
  activeUser: db.prepare("SELECT 1 FROM users WHERE id = ? AND state = 'active'"),
  user: db.prepare(`SELECT ${userColumns} FROM users WHERE id = ?`),
  currentTeam: db.prepare(
    "SELECT u.current_team_id AS id FROM users u JOIN memberships m ON m.team_id = " +
      "u.current_team_id AND m.user_id = u.id AND m.status = 'member' WHERE u.id = ?",
  ),
  membership: db.prepare("SELECT status FROM memberships WHERE team_id = ? AND user_id = ?"),
  markLogged: db.prepare("UPDATE users SET logged = 1 WHERE id = ? AND logged = 0"),
  settings: db.prepare(
    "SELECT id, name, active, created_at, updated_at FROM settings WHERE user_id = ? " +
      "ORDER BY created_at",
  ),
  team: db.prepare(
    "SELECT id, name, logo, url, author_id, ambient_answers, brain_mention, reports_ai, " +
      "created_at FROM teams WHERE id = ?",
  ),
  teamPeople: db.prepare(
    "SELECT u.id, u.email, u.firstname, u.lastname, u.profile_img, m.status, u.state " +
      "FROM memberships m JOIN users u ON u.id = m.user_id WHERE m.team_id = ? " +
      "ORDER BY m.created_at, u.id",
  ),
  // Everyone with a membership (members and invited), in the service's getUsers order.
  teamUsers: db.prepare(
    `SELECT ${userColumns.replace(/(^|, )/g, "$1u.")} FROM memberships m ` +
      "JOIN users u ON u.id = m.user_id WHERE m.team_id = ? ORDER BY m.created_at, m.user_id",
  ),
  userTeams: db.prepare("SELECT team_id FROM memberships WHERE user_id = ?"),
  touch: db.prepare("UPDATE users SET updated_at = ? WHERE id = ?"),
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
const updates = Object.fromEntries(
  Object.entries({ ...editable, rate: "rate" }).map(([arg, column]) => [
    arg,
    db.prepare(`UPDATE users SET ${column} = ? WHERE id = ?`),
  ]),
);

function requireUser(context) {
  if (!context.userId) throw new Error("No access token");
  return context.userId;
}

function currentTeam(userId) {
  return sql.currentTeam.get(userId)?.id ?? null;
}

// A user as `viewer` may see it: the private fields only for the user themself.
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
    Object.assign(user, { logged: row.logged !== 0, login: row.login, deviceId: row.device_id });
    user.own = true;
    user.withTeam = withTeam;
  }
  return user;
}

function userById(id, viewer, withTeam = false) {
  const row = sql.user.get(id);
  return row ? userObject(row, viewer, withTeam) : null;
}

function teamObject(id, viewer) {
  const row = sql.team.get(id);
  if (!row) return null;
  const users = [];
  const invited = [];
  for (const person of sql.teamPeople.all(id)) {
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
    ambientAnswers: row.ambient_answers !== 0,
    brainMention: row.brain_mention !== 0,
    reportsAi: row.reports_ai !== 0,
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

function listen(topic, keep) {
  const queued = [];
  const waiting = [];
  const listener = (event) => {
    if (!keep(event)) return;
    const resolve = waiting.shift();
    if (resolve) resolve({ value: event, done: false });
    else queued.push(event);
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

query.getUser.resolve = (_, __, context) => {
  const userId = requireUser(context);
  const user = userById(userId, userId, true);
  // As the service: the first answer still says "first session".
  sql.markLogged.run(userId);
  return user;
};

query.getTeam.resolve = (_, __, context) => {
  const userId = requireUser(context);
  const team = currentTeam(userId);
  return team ? teamObject(team, userId) : null;
};

query.getUsers.resolve = (_, args, context) => {
  const userId = requireUser(context);
  if (args.project || args.task) throw new Error("Only the team's members are in this baseline");
  const team = currentTeam(userId);
  if (!team) return [];
  return sql.teamUsers.all(team).map((row) => userObject(row, userId));
};

mutation.ediUser.resolve = (_, args, context) => {
  const userId = requireUser(context);
  if (args.id !== userId) throw new Error("Not authorised");
  if (args.password) throw new Error("Password changes are not in this baseline");
  db.transaction(() => {
    for (const arg of Object.keys(editable)) {
      if (arg in args) updates[arg].run(typeof args[arg] === "string" ? args[arg] : null, userId);
    }
    if ("rate" in args) updates.rate.run(args.rate ?? null, userId);
    sql.touch.run(new Date().toISOString(), userId);
  })();
  const teams = sql.userTeams.all(userId).map((row) => row.team_id);
  bus.emit("subUser", { userId, teams });
  return userById(userId, userId, true);
};

subscription.subUser.subscribe = (_, args, context) => {
  const userId = requireUser(context);
  if (sql.membership.get(args.team, userId)?.status !== "member") {
    throw new Error("Not authorised");
  }
  // As the service, membership is checked again for every event.
  return listen(
    "subUser",
    (event) =>
      event.teams.includes(args.team) && sql.membership.get(args.team, userId)?.status === "member",
  );
};
subscription.subUser.resolve = (event, _, context) => userById(event.userId, context.userId);

const user = fields("User");
user.settings.resolve = (parent) =>
  parent.own
    ? sql.settings.all(parent.id).map((row) => ({
        id: row.id,
        name: row.name,
        active: row.active !== 0,
        createdAt: row.created_at,
        updatedAt: row.updated_at,
      }))
    : null;
user.team.resolve = (parent) => {
  if (!parent.withTeam) return null;
  const team = currentTeam(parent.id);
  return team ? teamObject(team, parent.id) : null;
};
fields("Team").author.resolve = (parent) =>
  parent.authorId ? userById(parent.authorId, parent.viewer) : null;

function userOf(authorization) {
  if (typeof authorization !== "string" || !authorization.startsWith("Bearer ")) return null;
  const id = authorization.slice("Bearer ".length);
  return sql.activeUser.get(id) ? id : null;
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
      contextValue: { userId: userOf(request.headers.authorization) },
    });
    response.writeHead(200, { "content-type": "application/json", "cache-control": "no-store" });
    response.end(JSON.stringify(result));
  });
});

const sockets = new WebSocketServer({ server, path: "/graphql" });
useServer(
  {
    schema,
    onConnect: (context) => {
      const userId = userOf(context.connectionParams?.authorization);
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
  server.close(() => {
    db.close();
    process.exit(0);
  });
});
