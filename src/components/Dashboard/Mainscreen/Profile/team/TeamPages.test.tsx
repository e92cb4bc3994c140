import { fireEvent, render, screen, waitFor, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, beforeEach, describe, expect, it } from "vitest";

import {
  ME,
  providers,
  signIn,
  team,
  workspaceClient,
} from "../../../../../hooks/testing/workspace-client";
import type { Team, User } from "../../../../../js/types";
import { useDashboardStore } from "../../../../stores";
import MembersPage from "../pages/MembersPage";
import TeamSettingsPage from "../pages/TeamSettingsPage";

const BOB: User = {
  ...ME,
  id: "bbbbbbbbbbbbbbbbbbbbbbb2",
  email: "bob@quorvia.test",
  firstname: "Bob",
  lastname: "Builder",
};
/** Invited, not joined, and without a first name. */
const CAROL: User = {
  ...ME,
  id: "ccccccccccccccccccccccc3",
  email: "carol@quorvia.test",
  firstname: "",
  lastname: "",
};

function teamOfThree(): Team {
  const base = team("dddddddddddddddddddddd01", "Ada's team", [ME, BOB, CAROL]);
  return {
    ...base,
    users: [
      { __typename: "User", id: ME.id },
      { __typename: "User", id: BOB.id },
    ],
  };
}

// A busy machine may take a while to answer the first queries.
const SETTLED = { timeout: 4_000 };

type Answer = (variables: Record<string, unknown>) => unknown;

function renderPage(
  page: "members" | "general",
  current: Team,
  overrides: Record<string, Answer> = {},
) {
  const workspace = workspaceClient(
    { user: ME, team: current, teams: [current] },
    {
      GetUsers: () => ({ getUsers: [ME, BOB, CAROL] }),
      UpdateTeam: (variables) => ({
        updateTeam: { ...current, ...variables, id: current.id, user: undefined, team: undefined },
      }),
      ...overrides,
    },
  );
  const Providers = providers(workspace.client, `/overview/profile/${page}`);
  render(<Providers>{page === "members" ? <MembersPage /> : <TeamSettingsPage />}</Providers>);
  const sentNamed = (name: string) => workspace.sent.filter((operation) => operation.name === name);
  return { ...workspace, sentNamed };
}

beforeEach(() => signIn());
afterEach(() => {
  document.cookie = "user=; max-age=0; path=/";
  useDashboardStore.setState({ modal: undefined });
});

describe("the Members page", { timeout: 15_000 }, () => {
  const rows = () =>
    within(screen.getByRole("list", { name: "Members" })).queryAllByRole("listitem");

  async function chooseRemove(row: HTMLElement) {
    const user = userEvent.setup();
    await user.click(within(row).getByRole("button", { name: /^Actions for/ }));
    await user.click(await screen.findByRole("menuitem", { name: "Remove" }));
  }

  it("lists everyone in order, by name or by address, and marks who has not joined", async () => {
    renderPage("members", teamOfThree());
    await waitFor(() => expect(rows()).toHaveLength(3), SETTLED);
    const [ada, bob, carol] = rows();
    expect(within(ada).getByText("Ada Lovelace")).toBeTruthy();
    expect(within(bob).getByText("Bob Builder")).toBeTruthy();
    // No first name: listed by the address, whose first letter fills the avatar.
    expect(within(carol).getByText("carol@quorvia.test")).toBeTruthy();
    expect(within(carol).getByText("C")).toBeTruthy();
    expect(within(carol).getByText("Invited")).toBeTruthy();
    expect(within(ada).queryByText("Invited")).toBeNull();
    expect(within(bob).queryByText("Invited")).toBeNull();
    expect(screen.getByText("3 Members")).toBeTruthy();
  });

  it("refuses to remove the user themselves, and sends nothing", async () => {
    const { sentNamed } = renderPage("members", teamOfThree());
    await waitFor(() => expect(rows()).toHaveLength(3), SETTLED);
    await chooseRemove(rows()[0]);
    expect(await screen.findByText("You cannot remove yourself.")).toBeTruthy();
    expect(sentNamed("RemoveUserTeam")).toEqual([]);
    expect(rows()).toHaveLength(3);
  });

  it("removes another member and says so once the service agrees", async () => {
    const current = teamOfThree();
    const { sentNamed } = renderPage("members", current, {
      RemoveUserTeam: () => ({
        removeUserTeam: {
          ...current,
          users: current.users!.filter((member) => member.id !== BOB.id),
          invited: current.invited!.filter((member) => member.id !== BOB.id),
        },
      }),
    });
    await waitFor(() => expect(rows()).toHaveLength(3), SETTLED);
    await chooseRemove(rows()[1]);
    expect(await screen.findByText("updated!")).toBeTruthy();
    expect(sentNamed("RemoveUserTeam").map((operation) => operation.variables)).toEqual([
      { user: BOB.id, team: current.id },
    ]);
    await waitFor(() => expect(rows()).toHaveLength(2));
    expect(screen.queryByText("Bob Builder")).toBeNull();
  });

  it("opens the team invitation from Invite User", async () => {
    renderPage("members", teamOfThree());
    fireEvent.click(await screen.findByRole("button", { name: "Invite User" }));
    expect(useDashboardStore.getState().modal).toEqual({ type: "inviteTeam", file: undefined });
  });
});

describe("the General page", { timeout: 15_000 }, () => {
  const update = () => screen.getByRole("button", { name: "Update" }) as HTMLButtonElement;
  const address = () => screen.getByLabelText("Custom URL") as HTMLInputElement;

  it("enables Update only while the name or the address differs from the team's", async () => {
    renderPage("general", { ...teamOfThree(), url: "ada" });
    await screen.findByDisplayValue("Ada's team", {}, SETTLED);
    expect(update().disabled).toBe(true);

    fireEvent.change(screen.getByLabelText("Name"), { target: { value: "Ada's crew" } });
    expect(update().disabled).toBe(false);
    fireEvent.change(screen.getByLabelText("Name"), { target: { value: "Ada's team" } });
    expect(update().disabled).toBe(true);

    fireEvent.change(address(), { target: { value: "Ada Crew!" } });
    expect(address().value).toBe("ada-crew");
    expect(update().disabled).toBe(false);
    fireEvent.change(address(), { target: { value: "ADA" } });
    expect(update().disabled).toBe(true);
  });

  it("sends the name, the address and the logo with Update", async () => {
    const { sentNamed } = renderPage("general", { ...teamOfThree(), url: "ada" });
    await screen.findByDisplayValue("Ada's team", {}, SETTLED);
    fireEvent.change(screen.getByLabelText("Name"), { target: { value: "Ada's crew" } });
    fireEvent.click(update());
    await waitFor(() => expect(sentNamed("UpdateTeam")).toHaveLength(1));
    expect(sentNamed("UpdateTeam")[0].variables).toMatchObject({
      name: "Ada's crew",
      url: "ada",
      logo: null,
    });
    // The address did not change: the page stays.
    expect(sentNamed("UpdateTeam")[0].variables).not.toHaveProperty("user");
    expect(await screen.findByText("Changes saved", {}, SETTLED)).toBeTruthy();
    await waitFor(() => expect(update().disabled).toBe(true));
  });

  it("sends the @brain switch at once", async () => {
    const { sentNamed } = renderPage("general", teamOfThree());
    await screen.findByDisplayValue("Ada's team", {}, SETTLED);
    fireEvent.click(screen.getByRole("switch", { name: "@brain Mention" }));
    await waitFor(() => expect(sentNamed("UpdateTeam")).toHaveLength(1));
    expect(sentNamed("UpdateTeam")[0].variables).toEqual({
      team: "dddddddddddddddddddddd01",
      brainMention: true,
    });
  });

  it("says at once that the only team cannot be left, without asking first", async () => {
    const { sentNamed } = renderPage("general", teamOfThree());
    await screen.findByDisplayValue("Ada's team", {}, SETTLED);
    await waitFor(() => expect(sentNamed("GetTeams")).toHaveLength(1));
    fireEvent.click(screen.getAllByRole("button", { name: "Leave Team" })[0]);
    expect(
      await screen.findByText("This is your last Team. You cannot leave your last team."),
    ).toBeTruthy();
    expect(screen.queryByRole("dialog")).toBeNull();
    expect(sentNamed("LeaveTeam")).toEqual([]);
  });
});
