// One simulated person as the balancer sees them: GraphQL over HTTP with the session cookies a
// browser keeps, a graphql-transport-ws socket, and a loopback address of their own
// (127.0.x.y), so that the per-client limits count each person apart as they would count
// people on different machines. Every request is timed and classified into a Recorder.
import http from "node:http";
import WebSocket from "ws";

/** A GraphQL answer with errors: the request reached the service and was refused or failed. */
export class OperationError extends Error {
  constructor(label, errors) {
    super(`${label}: ${errors.map((error) => error.message).join("; ")}`);
    this.errors = errors;
  }
}

/** The loopback address of person `index` (0-based): 127.0.1.1, 127.0.1.2, ... */
export function loopbackAddress(index) {
  return `127.0.${1 + Math.floor(index / 250)}.${1 + (index % 250)}`;
}

/**
 * How a request ended. "server" covers what the service (or the balancer in front of it) owes
 * the person: no answer, a 5xx, an unreadable body, or an internal GraphQL error. "refused"
 * covers the answers the service gives on purpose (a limit reached, an argument refused).
 */
function classify(status, body) {
  if (status >= 500) return { outcome: "server", detail: `HTTP ${status}` };
  let answer;
  try {
    answer = JSON.parse(body);
  } catch {
    return { outcome: "server", detail: `HTTP ${status}, not JSON` };
  }
  const errors = answer.errors ?? [];
  if (errors.some((error) => error.extensions?.code === "INTERNAL_SERVER_ERROR")) {
    return { outcome: "server", detail: errors[0].message, answer };
  }
  if (errors.length > 0 || status !== 200) {
    return { outcome: "refused", detail: errors[0]?.message ?? `HTTP ${status}`, answer };
  }
  return { outcome: "ok", answer };
}

export class Person {
  /**
   * @param {object} options
   * @param {string} options.url the balancer
   * @param {number} options.index the person's number, which picks their loopback address
   * @param {string} options.email
   * @param {string} options.password
   */
  constructor({ url, index, email, password }) {
    this.url = new URL(url);
    this.index = index;
    this.address = loopbackAddress(index);
    this.email = email;
    this.password = password;
    this.cookies = new Map();
    // A browser opens up to six connections to one origin and keeps them.
    this.agent = new http.Agent({ keepAlive: true, maxSockets: 6 });
  }

  cookieHeader() {
    return [...this.cookies].map(([name, value]) => `${name}=${value}`).join("; ");
  }

  keepCookies(setCookie = []) {
    for (const line of setCookie) {
      const [pair, ...attributes] = line.split(";");
      const separator = pair.indexOf("=");
      const name = pair.slice(0, separator).trim();
      const value = pair.slice(separator + 1).trim();
      const expired = attributes.some((attribute) => /^\s*max-age=0\s*$/i.test(attribute));
      if (expired || value === "") this.cookies.delete(name);
      else this.cookies.set(name, value);
    }
  }

  /** One HTTP request through the balancer; resolves to { status, body } or rejects on I/O. */
  request(method, path, body, resent = false) {
    return new Promise((resolve, reject) => {
      const headers = { cookie: this.cookieHeader(), origin: this.url.origin };
      if (body !== undefined) headers["content-type"] = "application/json";
      const request = http.request(
        {
          host: this.url.hostname,
          port: this.url.port,
          path,
          method,
          headers,
          agent: this.agent,
          localAddress: this.address,
        },
        (response) => {
          const chunks = [];
          response.on("data", (chunk) => chunks.push(chunk));
          response.on("end", () => {
            this.keepCookies(response.headers["set-cookie"]);
            resolve({ status: response.statusCode, body: Buffer.concat(chunks).toString() });
          });
          response.on("error", reject);
        },
      );
      request.on("error", (error) => {
        // A kept connection that nginx closed for idleness just as it was reused: nothing of
        // the request was read, and a browser sends it again on a new connection.
        if (request.reusedSocket && error.code === "ECONNRESET" && !resent) {
          resolve(this.request(method, path, body, true));
        } else {
          reject(error);
        }
      });
      request.end(body);
    });
  }

  /**
   * Sends one GraphQL operation over HTTP, recording its time and outcome under `label` when
   * a recorder is given. Resolves to the answer's data; throws OperationError on GraphQL
   * errors and the I/O error when there was no answer.
   */
  async graphql(label, query, variables = {}, recorder = null) {
    const started = performance.now();
    let result;
    try {
      const { status, body } = await this.request(
        "POST",
        "/graphql",
        JSON.stringify({ query, variables }),
      );
      result = classify(status, body);
    } catch (error) {
      recorder?.request(label, performance.now() - started, "server", `no answer: ${error.code}`);
      throw error;
    }
    recorder?.request(label, performance.now() - started, result.outcome, result.detail);
    if (result.outcome !== "ok") {
      throw new OperationError(label, result.answer?.errors ?? [{ message: result.detail }]);
    }
    return result.answer.data;
  }

  /** The newest mail to this person in the service's local outbox (the service needs devMail). */
  async newestMail() {
    const { status, body } = await this.request(
      "GET",
      `/api/dev/mail?to=${encodeURIComponent(this.email)}`,
    );
    if (status !== 200) throw new Error(`the outbox answered ${status} for ${this.email}`);
    const mail = JSON.parse(body).mails.at(-1);
    if (!mail?.link) throw new Error(`no mailed link for ${this.email}`);
    return new URL(mail.link, this.url);
  }

  /**
   * Opens the person's graphql-transport-ws socket as the client does (the socket token from
   * the session cookies in connection_init) and subscribes to `subscriptions`, a list of
   * { id, query, variables }. `onNext(id, payload)` gets each event; `onDrop(reason)` hears of
   * a socket the service or the balancer closed. Resolves once the service acknowledged.
   */
  openSocket(subscriptions, { onNext, onDrop }) {
    const token = this.cookies.get("ws-access-token");
    const user = this.cookies.get("user");
    if (!token || !user) throw new Error(`${this.email} has no socket token; sign in first`);
    const target = `ws://${this.url.host}/graphql`;
    const socket = new WebSocket(target, "graphql-transport-ws", {
      localAddress: this.address,
      headers: { origin: this.url.origin, cookie: this.cookieHeader() },
    });
    let closing = false;
    // The client pings every 10 s so that balancers keep the quiet socket open.
    let pinger;
    const acknowledged = new Promise((resolve, reject) => {
      socket.on("open", () => {
        socket.send(
          JSON.stringify({
            type: "connection_init",
            payload: { authorization: `Bearer ${token}`, user },
          }),
        );
      });
      socket.on("message", (data) => {
        const message = JSON.parse(data.toString());
        if (message.type === "connection_ack") {
          for (const { id, query, variables } of subscriptions) {
            socket.send(JSON.stringify({ id, type: "subscribe", payload: { query, variables } }));
          }
          pinger = setInterval(() => socket.send('{"type":"ping"}'), 10_000);
          resolve();
        } else if (message.type === "next") {
          onNext(message.id, message.payload);
        } else if (message.type === "error") {
          onDrop(`subscription ${message.id} refused: ${JSON.stringify(message.payload)}`);
        }
      });
      socket.on("error", (error) => reject(error));
      socket.on("close", (code, reason) => {
        clearInterval(pinger);
        reject(new Error(`socket closed before its acknowledgement (${code})`));
        if (!closing) onDrop(`closed by the other end: ${code} ${reason}`);
      });
    });
    this.closeSocket = () => {
      closing = true;
      clearInterval(pinger);
      socket.close(1000);
    };
    return acknowledged;
  }

  /** Closes the socket and the kept connections. */
  leave() {
    this.closeSocket?.();
    this.agent.destroy();
  }
}
