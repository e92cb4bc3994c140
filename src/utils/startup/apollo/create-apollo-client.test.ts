import { gql, type ApolloClient } from "@apollo/client";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { SHOW_TOAST_EVENT } from "~/tindral";
import { createApolloClient, pageNavigation } from "./create-apollo-client";
import { PAGE_SHOWS_ERRORS } from "./error-decisions";

const HTTP_SERVER = "https://api.quorvia.test/";
const SERVERS = {
  httpServer: HTTP_SERVER,
  wsServer: "wss://api.quorvia.test/graphql",
  wsCollaborationServer: "",
  cdn: "",
  firebaseConfig: "",
  firebaseVapidKey: "",
};

const GET_TASK = gql`
  query GetTask {
    getTask(id: "1") {
      id
    }
  }
`;
const RENAME = gql`
  mutation Rename {
    rename(name: "x")
  }
`;

type Answer = { data?: unknown; errors?: { message: string; path?: string[] }[] } | Error;
const TASK = { getTask: { __typename: "Task", id: "1" } };
const REFRESHED = { data: { refreshToken: { __typename: "Token", token: "t" } } };
const failure = (message: string, path = ["getTask"]) => ({
  data: null,
  errors: [{ message, path }],
});

/** Answers requests in order and notes what was sent, when, and how. */
function scriptService(answers: Answer[]) {
  const sent: { operationName: string; at: number; credentials?: string; url: string }[] = [];
  const fetchMock = vi.fn(async (url: string, init: RequestInit) => {
    const body = JSON.parse(String(init.body));
    sent.push({
      operationName: body.operationName,
      at: Date.now(),
      credentials: init.credentials,
      url,
    });
    const answer = answers.shift();
    if (!answer) throw new Error("unexpected request");
    if (answer instanceof Error) throw answer;
    return new Response(JSON.stringify(answer), {
      status: 200,
      headers: { "content-type": "application/json" },
    });
  });
  vi.stubGlobal("fetch", fetchMock);
  return sent;
}

describe("createApolloClient", () => {
  let client: ApolloClient;
  const toasts: unknown[] = [];
  const onToast = (event: Event) => toasts.push((event as CustomEvent).detail);
  const assign = vi.fn();

  beforeEach(async () => {
    toasts.length = 0;
    assign.mockReset();
    vi.spyOn(pageNavigation, "assign").mockImplementation(assign);
    vi.spyOn(console, "error").mockImplementation(() => {});
    window.addEventListener(SHOW_TOAST_EVENT, onToast);
    ({ client } = await createApolloClient(SERVERS));
  });
  afterEach(() => {
    window.removeEventListener(SHOW_TOAST_EVENT, onToast);
    client.stop();
    vi.unstubAllGlobals();
    vi.restoreAllMocks();
    vi.useRealTimers();
  });

  const queryTask = () => client.query({ query: GET_TASK, fetchPolicy: "network-only" });

  it("refreshes an expired session once and delivers the repeated answer", async () => {
    const sent = scriptService([failure("jwt expired"), REFRESHED, { data: TASK }]);
    const result = await queryTask();
    expect(result.data).toEqual(TASK);
    expect(sent.map((request) => request.operationName)).toEqual([
      "GetTask",
      "RefreshToken",
      "GetTask",
    ]);
    expect(sent.every((request) => request.credentials === "include")).toBe(true);
    expect(sent.every((request) => request.url === HTTP_SERVER)).toBe(true);
    expect(toasts).toEqual([]);
  });

  it("hands a second expiry to the caller without another refresh or a toast", async () => {
    const sent = scriptService([
      failure("jwt expired"),
      REFRESHED,
      failure("Token expired or invalid"),
    ]);
    await expect(queryTask()).rejects.toThrow("Token expired or invalid");
    expect(sent.filter((request) => request.operationName === "RefreshToken")).toHaveLength(1);
    expect(toasts).toEqual([]);
  });

  it.each([
    ["a refused refresh token", failure("Invalid refresh token", ["refreshToken"]), 1],
    ["an unreachable network", new TypeError("Failed to fetch"), 0],
  ])(
    "after %s fails the operation, leaving for /signin %i times",
    async (_case, refresh, visits) => {
      scriptService([failure("jwt expired"), refresh]);
      await expect(queryTask()).rejects.toThrow();
      expect(assign).toHaveBeenCalledTimes(visits);
      if (visits) expect(assign).toHaveBeenCalledWith(`${window.location.origin}/signin`);
    },
  );

  it("leaves for /signin at once without an access token", async () => {
    const sent = scriptService([failure("No access token")]);
    await expect(queryTask()).rejects.toThrow("No access token");
    expect(assign).toHaveBeenCalledWith(`${window.location.origin}/signin`);
    expect(sent).toHaveLength(1);
  });

  it("shows one toast per plain error of a mutation", async () => {
    scriptService([{ data: null, errors: [{ message: "Name taken" }, { message: "Too long" }] }]);
    await expect(client.mutate({ mutation: RENAME })).rejects.toThrow();
    expect(toasts).toEqual([
      expect.objectContaining({ variant: "info", title: "", description: "Name taken" }),
      expect.objectContaining({ variant: "info", title: "", description: "Too long" }),
    ]);
  });

  it("leaves the errors of an operation whose page shows them to that page", async () => {
    scriptService([{ data: null, errors: [{ message: "Wrong password" }] }]);
    const answer = await client.mutate({
      mutation: RENAME,
      errorPolicy: "all",
      context: PAGE_SHOWS_ERRORS,
    });
    expect(answer.error?.message).toContain("Wrong password");
    expect(toasts).toEqual([]);
  });

  it("repeats a transient read once after half a second", async () => {
    vi.useFakeTimers({ toFake: ["setTimeout", "setInterval", "Date"] });
    const sent = scriptService([failure("Wrong Task"), { data: TASK }]);
    const result = queryTask();
    await vi.advanceTimersByTimeAsync(499);
    expect(sent).toHaveLength(1);
    await vi.advanceTimersByTimeAsync(1);
    await expect(result).resolves.toMatchObject({ data: TASK });
    expect(sent[1].at - sent[0].at).toBe(500);
    expect(toasts).toEqual([]);
  });

  it("hands a second transient failure to the caller", async () => {
    vi.useFakeTimers({ toFake: ["setTimeout", "setInterval"] });
    const sent = scriptService([failure("Wrong Task"), failure("Wrong Task")]);
    const result = queryTask();
    const settled = expect(result).rejects.toThrow("Wrong Task");
    await vi.advanceTimersByTimeAsync(500);
    await settled;
    expect(sent).toHaveLength(2);
    expect(toasts).toEqual([]);
  });
});
