// The npm graphql-ws client, as the page uses it, against the real service: subscribe and
// receive, keep-alive pings, a refused token, and resuming after the service restarts.
import { createClient, type Client } from "graphql-ws";
import { beforeAll, describe, expect, it } from "vitest";
import WebSocket from "ws";
import { graphqlRequest, signUpByApi, type ApiSession } from "./support/accounts";
import type { RunningService } from "./support/service";
import { useWorkspace } from "./support/workspace";

const EMAIL = "lin@quorvia.test";

/** A socket class that presents the page's origin, as a browser would. */
function socketFrom(origin: string) {
  return class extends WebSocket {
    constructor(address: string | URL, protocols?: string | string[]) {
      super(address, protocols, { origin });
    }
  };
}

function renameUser(service: RunningService, session: ApiSession, firstname: string) {
  return graphqlRequest(
    service.url,
    "mutation ($id: ID!, $firstname: String) { ediUser(id: $id, firstname: $firstname) { id } }",
    { id: session.userId, firstname },
    session.cookies,
  );
}

/** Resolves with the next `firstname` the subscription delivers. */
function nextNames(client: Client, session: ApiSession) {
  const names: string[] = [];
  const waiters: Array<(name: string) => void> = [];
  const dispose = client.subscribe<{ subUser: { firstname: string } }>(
    {
      query: "subscription ($team: ID!) { subUser(team: $team) { id firstname } }",
      variables: { team: session.teamId },
    },
    {
      next: ({ data }) => {
        const name = data?.subUser.firstname ?? "";
        const waiter = waiters.shift();
        if (waiter) waiter(name);
        else names.push(name);
      },
      // The socket closing when the service stops ends the subscription; the tests see that as
      // missing events.
      error: () => {},
      complete: () => {},
    },
  );
  /** The next name, or "" when none arrives within timeoutMs. */
  const next = (timeoutMs: number) =>
    new Promise<string>((resolve) => {
      const waiting = names.shift();
      if (waiting !== undefined) return resolve(waiting);
      const timer = setTimeout(() => {
        waiters.splice(waiters.indexOf(deliver), 1);
        resolve("");
      }, timeoutMs);
      const deliver = (name: string) => {
        clearTimeout(timer);
        resolve(name);
      };
      waiters.push(deliver);
    });
  return { next, dispose };
}

/**
 * Renames the user until the subscription reports the name: a rename sent before the
 * subscription is live (or while the socket reconnects) is not delivered, by design.
 */
async function renameUntilSeen(
  service: () => RunningService,
  session: ApiSession,
  subscription: ReturnType<typeof nextNames>,
  name: string,
) {
  // Each attempt uses a new name: renaming to the current name changes nothing to report.
  for (let attempt = 1; attempt <= 100; attempt += 1) {
    await renameUser(service(), session, `${name}${attempt}`);
    const arrived = await subscription.next(200);
    if (arrived.startsWith(name)) return name;
  }
  return "";
}

const until = async (check: () => Promise<unknown>, timeoutMs = 5000) => {
  const deadline = Date.now() + timeoutMs;
  for (;;) {
    try {
      return await check();
    } catch (error) {
      if (Date.now() > deadline) throw error;
      await new Promise((resolve) => setTimeout(resolve, 50));
    }
  }
};

describe("graphql-ws client against the service", () => {
  const workspace = useWorkspace("ws", { serviceArgs: ["--dev-mail"] });
  let session: ApiSession;

  beforeAll(async () => {
    session = await signUpByApi(workspace.service.url, EMAIL, "correct horse battery", "Lin");
  });

  const connect = (options: Partial<Parameters<typeof createClient>[0]> = {}) =>
    createClient({
      url: `${workspace.service.url.replace(/^http/, "ws")}/graphql`,
      webSocketImpl: socketFrom(workspace.service.url),
      connectionParams: { authorization: `Bearer ${session.accessToken}` },
      retryAttempts: 0,
      ...options,
    });

  it("delivers a live event and answers keep-alive pings", async () => {
    let pongs = 0;
    const client = connect({ keepAlive: 100, on: { pong: () => (pongs += 1) } });
    const subscription = nextNames(client, session);
    expect(await renameUntilSeen(() => workspace.service, session, subscription, "Lina")).toBe(
      "Lina",
    );
    await until(async () => expect(pongs).toBeGreaterThan(0));
    subscription.dispose();
    await client.dispose();
  });

  it("closes the socket with 4403 for a forged token", async () => {
    const closed = new Promise<number>((resolve) => {
      const client = connect({
        lazy: false,
        connectionParams: { authorization: "Bearer not.a.token" },
        on: { closed: (event) => resolve((event as { code: number }).code) },
        onNonLazyError: () => {},
      });
      void client;
    });
    expect(await closed).toBe(4403);
  });

  it("resumes the subscription after the service restarts on the same address", async () => {
    const client = connect({
      retryAttempts: Infinity,
      // As the page does: a refused connection while the service restarts is an error event,
      // which the library's default would not retry.
      shouldRetry: () => true,
      retryWait: () => new Promise((r) => setTimeout(r, 100)),
    });
    const subscription = nextNames(client, session);
    expect(await renameUntilSeen(() => workspace.service, session, subscription, "Before")).toBe(
      "Before",
    );

    expect(await workspace.restart()).toBe(0);

    expect(await renameUntilSeen(() => workspace.service, session, subscription, "After")).toBe(
      "After",
    );
    subscription.dispose();
    await client.dispose();
  });
});
