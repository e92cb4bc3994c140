import { ApolloClient, ApolloLink, InMemoryCache } from "@apollo/client";
import { Observable } from "rxjs";
import { describe, expect, it, vi } from "vitest";

import { GET_TEAMS, UPDATE_TEAM } from "../../js/queries/teams";
import type { Team } from "../../js/types";
import { cacheOptions } from "../startup/apollo/cache-options";
import { mutateRecord } from "./mutate-record";
import { updateTeamCache } from "./update-utils";

const ME = "u1";

function team(name: string): Team {
  return {
    __typename: "Team",
    id: "t1",
    logo: null,
    url: "acme",
    name,
    storage: 0,
    ambientAnswers: false,
    brainMention: false,
    reportsAi: false,
    users: [{ __typename: "User", id: ME }],
    invited: [],
    createdAt: "2026-01-05T09:00:00.000Z",
  };
}

/** A client whose one request waits until the test answers or fails it. */
function pendingClient() {
  const cache = new InMemoryCache(cacheOptions);
  cache.writeQuery({ query: GET_TEAMS, data: { getTeams: [team("Acme")] } });
  const reply: { answer: (data: unknown) => void; fail: (error: Error) => void } = {
    answer: () => {},
    fail: () => {},
  };
  const link = new ApolloLink(
    () =>
      new Observable((observer) => {
        reply.answer = (data) => {
          observer.next({ data } as never);
          observer.complete();
        };
        reply.fail = (error) => observer.error(error);
      }),
  );
  const client = new ApolloClient({ cache, link });
  const names = () =>
    cache.readQuery({ query: GET_TEAMS, optimistic: true })?.getTeams?.map((entry) => entry.name);
  return { client, reply, names };
}

describe("mutateRecord", () => {
  it("shows the optimistic record at once, then the service's, and returns it", async () => {
    const { client, reply, names } = pendingClient();
    const rule = vi.fn((cache, record: Team) => updateTeamCache(cache, record, ME));
    const pending = mutateRecord(client, UPDATE_TEAM, {
      variables: { team: "t1", name: "Guess" },
      optimistic: { updateTeam: team("Guess") },
      rule,
    });
    expect(names()).toEqual(["Guess"]);
    reply.answer({ updateTeam: team("Acme Ltd") });
    await expect(pending).resolves.toMatchObject({ id: "t1", name: "Acme Ltd" });
    expect(names()).toEqual(["Acme Ltd"]);
    expect(rule.mock.calls.map(([, record]) => record.name)).toEqual(["Guess", "Acme Ltd"]);
  });

  it("drops the optimistic record when the mutation fails, and passes the error on", async () => {
    const { client, reply, names } = pendingClient();
    const pending = mutateRecord(client, UPDATE_TEAM, {
      variables: { team: "t1", name: "Guess" },
      optimistic: { updateTeam: team("Guess") },
      rule: (cache, record) => updateTeamCache(cache, record, ME),
    });
    expect(names()).toEqual(["Guess"]);
    reply.fail(new Error("offline"));
    await expect(pending).rejects.toThrow("offline");
    expect(names()).toEqual(["Acme"]);
  });

  it("returns null and runs no rule when the answer carries no record", async () => {
    const { client, reply, names } = pendingClient();
    const rule = vi.fn();
    const pending = mutateRecord(client, UPDATE_TEAM, { variables: { team: "t1" }, rule });
    reply.answer({ updateTeam: null });
    await expect(pending).resolves.toBeNull();
    expect(rule).not.toHaveBeenCalled();
    expect(names()).toEqual(["Acme"]);
  });
});
