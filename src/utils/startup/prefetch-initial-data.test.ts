import { ApolloClient, ApolloLink, InMemoryCache } from "@apollo/client";
import type { OperationDefinitionNode, FieldNode } from "graphql";
import { Observable } from "rxjs";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";

import { prefetchInitialData } from "./prefetch-initial-data";

const PROJECT = "0123456789abcdef01234567";
const SIGNED_IN = "user=%7B%22id%22%3A%22u1%22%7D";

beforeEach(() => vi.useFakeTimers());
afterEach(() => vi.useRealTimers());

function recordingClient(failing: string[] = []) {
  const sent: string[] = [];
  const link = new ApolloLink((operation) => {
    const variables = JSON.stringify(operation.variables);
    sent.push(
      variables === "{}" ? operation.operationName! : `${operation.operationName} ${variables}`,
    );
    const definition = operation.query.definitions[0] as OperationDefinitionNode;
    const root = (definition.selectionSet.selections[0] as FieldNode).name.value;
    return new Observable((observer) => {
      if (failing.includes(operation.operationName!)) observer.error(new Error("down"));
      else {
        observer.next({ data: { [root]: null } });
        observer.complete();
      }
    });
  });
  return { client: new ApolloClient({ cache: new InMemoryCache(), link }), sent };
}

const STAGE_1 = [
  "GetUser",
  "GetTeam",
  "GetUsers",
  "GetProjects",
  "GetPrivats",
  "GetAiConversations",
];
const STAGE_2 = ['GetNotifications {"first":20}', "GetEvents", "GetVideocalls", "GetTeams"];

describe("prefetchInitialData", () => {
  it.each([
    ["/overview", [...STAGE_1, "GetTasks", "GetFiles", ...STAGE_2]],
    [
      `/${PROJECT}/tasks`,
      [
        ...STAGE_1,
        `GetTasks {"project":"${PROJECT}"}`,
        `GetFiles {"project":"${PROJECT}"}`,
        ...STAGE_2,
        "GetTasks",
        "GetFiles",
        ...["GetUsers", "GetFolders", "GetWalls", "GetTags", "GetStatesProject"].map(
          (name) => `${name} {"project":"${PROJECT}"}`,
        ),
      ],
    ],
    ["/meetingroom/abc", []],
    ["/doceditor/abc", []],
  ])("on %s sends its stages", async (pathname, expected) => {
    const { client, sent } = recordingClient();
    const loaded = await prefetchInitialData(client, { pathname, cookies: SIGNED_IN });
    await vi.advanceTimersByTimeAsync(200);
    expect(loaded).toBe(expected.length > 0);
    expect(sent).toEqual(expected);
  });

  it("sends nothing without the user cookie", async () => {
    const { client, sent } = recordingClient();
    expect(await prefetchInitialData(client, { pathname: "/overview", cookies: "" })).toBe(false);
    expect(sent).toEqual([]);
  });

  it.each([
    ["GetTeam", false],
    ["GetProjects", true],
  ])("a failing %s makes the first stage %s", async (failing, loaded) => {
    const { client } = recordingClient([failing]);
    expect(await prefetchInitialData(client, { pathname: "/overview", cookies: SIGNED_IN })).toBe(
      loaded,
    );
  });

  it("logs and gives up when the user cannot be loaded", async () => {
    const { client, sent } = recordingClient(["GetUser"]);
    const error = vi.spyOn(console, "error").mockImplementation(() => {});
    expect(await prefetchInitialData(client, { pathname: "/overview", cookies: SIGNED_IN })).toBe(
      false,
    );
    expect(sent).toEqual(["GetUser"]);
    expect(error).toHaveBeenCalledWith("Failed to prefetch critical data:", expect.any(Error));
  });
});
