// A client over a small in-memory workspace for hook tests: it answers the account and team
// operations the way the service does and records every operation it is sent.
import { ApolloClient, ApolloLink, InMemoryCache } from "@apollo/client";
import { ApolloProvider } from "@apollo/client/react";
import type { ReactNode } from "react";
import { MemoryRouter } from "react-router";
import { Observable } from "rxjs";
import { ThemeProvider } from "~/tindral";

import type { Team, User } from "../../js/types";

export interface Workspace {
  user: User;
  team: Team;
  teams: Team[];
}

export interface SentOperation {
  name: string;
  variables: Record<string, unknown>;
}

export const ME: User = {
  __typename: "User",
  id: "aaaaaaaaaaaaaaaaaaaaaaa1",
  email: "ada@quorvia.test",
  language: "en",
  theme: null,
  settings: [],
  firstname: "Ada",
  lastname: "Lovelace",
  role: null,
  profileImg: null,
  logged: true,
  login: null,
  createdAt: "2026-01-01T00:00:00.000Z",
  deviceId: null,
};

export function team(id: string, name: string, members: User[] = [ME]): Team {
  const people = members.map(({ id: memberId, email, firstname, lastname, profileImg }) => ({
    __typename: "User" as const,
    id: memberId,
    email,
    firstname,
    lastname,
    profileImg,
  }));
  return {
    __typename: "Team",
    id,
    logo: null,
    url: null,
    name,
    storage: 0,
    ambientAnswers: false,
    brainMention: false,
    reportsAi: false,
    users: members.map((member) => ({ __typename: "User" as const, id: member.id })),
    invited: people,
    createdAt: "2026-01-01T00:00:00.000Z",
  };
}

/** Signs the page in the way the service does: the "user" cookie holds the user's id. */
export function signIn(userId: string = ME.id): void {
  document.cookie = `user=${encodeURIComponent(JSON.stringify({ id: userId }))}; path=/`;
}

type Answer = (variables: Record<string, unknown>) => unknown;

/** `overrides` replace or add answers; an answer may be a promise, to hold the reply back. */
export function workspaceClient(workspace: Workspace, overrides: Record<string, Answer> = {}) {
  const sent: SentOperation[] = [];
  const answers: Record<string, Answer> = {
    GetUser: () => ({ getUser: workspace.user }),
    GetTeam: () => ({ getTeam: workspace.team }),
    GetTeams: () => ({ getTeams: workspace.teams }),
    GetUsers: () => ({ getUsers: (workspace.team.invited ?? []) as User[] }),
    SetIdbrowser: () => ({ setIdbrowser: true }),
    LeaveTeam: ({ team: leaving }) => {
      const left = workspace.teams.find((entry) => entry.id === leaving)!;
      const others = (list: Team["users"]) =>
        (list ?? []).filter(
          (member) => (typeof member === "string" ? member : member.id) !== ME.id,
        );
      return { leaveTeam: { ...left, users: others(left.users), invited: others(left.invited) } };
    },
    ...overrides,
  };
  const link = new ApolloLink((operation) => {
    const name = operation.operationName ?? "";
    sent.push({ name, variables: operation.variables });
    return new Observable((observer) => {
      const answer = answers[name];
      if (!answer) {
        observer.error(new Error(`${name} is not answered in this test`));
        return;
      }
      Promise.resolve()
        .then(() => answer(operation.variables))
        .then(
          (data) => {
            observer.next({ data: data as Record<string, unknown> });
            observer.complete();
          },
          (error: unknown) => observer.error(error),
        );
    });
  });
  const client = new ApolloClient({ cache: new InMemoryCache(), link });
  const names = () => sent.map((operation) => operation.name);
  return { client, sent, names };
}

/** The providers a dashboard hook runs under. */
export function providers(client: ApolloClient, path = "/overview") {
  return function Providers({ children }: { children: ReactNode }) {
    return (
      <MemoryRouter initialEntries={[path]}>
        <ApolloProvider client={client}>
          <ThemeProvider>{children}</ThemeProvider>
        </ApolloProvider>
      </MemoryRouter>
    );
  };
}
