import { act, render, screen, waitFor } from "@testing-library/react";
import { Route, Routes } from "react-router";
import { afterEach, beforeEach, describe, expect, it } from "vitest";

import type { Project, User } from "../../../js/types";
import { useDashboardStore } from "../../stores";
import {
  ME,
  providers,
  signIn,
  team,
  workspaceClient,
} from "../../../hooks/testing/workspace-client";
import { InviteArea } from "./InviteArea";

const withPicture = (id: string, firstname: string): User => ({
  ...ME,
  id,
  firstname,
  lastname: "Member",
  profileImg: `https://cdn.quorvia.test/${id}.png`,
});

const PEOPLE = ["Bea", "Cy", "Di", "Ed", "Flo", "Gus"].map((name, index) =>
  withPicture(`aaaaaaaaaaaaaaaaaaaaaa1${index}`, name),
);

const shared: Project = {
  __typename: "Project",
  id: "ffffffffffffffffffffff01",
  name: "Launch plan",
  isPersonal: false,
  users: PEOPLE,
};
const personal: Project = { ...shared, id: "ffffffffffffffffffffff02", isPersonal: true };

function renderAt(path: string, projects: Project[]) {
  const { client, names } = workspaceClient(
    { user: ME, team: team("cccccccccccccccccccccc01", "Ada's team", [ME, PEOPLE[0]]), teams: [] },
    { GetProjects: () => ({ getProjects: projects }) },
  );
  const Providers = providers(client, path);
  render(
    <Providers>
      <Routes>
        <Route path="/:project/:category?" element={<InviteArea />} />
      </Routes>
    </Providers>,
  );
  return { names };
}

beforeEach(() => {
  signIn();
  useDashboardStore.getState().setModal();
});
afterEach(() => {
  document.cookie = "user=; max-age=0; path=/";
});

describe("InviteArea", () => {
  it("invites to the team on the overview, showing team members with a picture", async () => {
    renderAt("/overview", [shared]);
    const button = await screen.findByRole<HTMLButtonElement>("button", { name: "Invite to Team" });
    await waitFor(() => expect(button.disabled).toBe(false));
    button.click();
    expect(useDashboardStore.getState().modal?.type).toBe("inviteTeam");
    // Ada has no picture; the one team mate with a picture is shown.
    await waitFor(() => expect(document.querySelectorAll(".invite-area__face")).toHaveLength(1));
  });

  it("invites to the space on a project page, with four faces and the rest counted", async () => {
    renderAt(`/${shared.id}/tasks`, [shared]);
    const button = await screen.findByRole("button", { name: "Invite to Space" });
    await waitFor(() => expect(screen.getByText("+2")).toBeTruthy());
    expect(document.querySelectorAll(".invite-area__face")).toHaveLength(5);
    button.click();
    expect(useDashboardStore.getState().modal).toEqual({ type: "inviteUser", file: shared.id });
  });

  it("shows nothing on a personal project", async () => {
    renderAt(`/${personal.id}/tasks`, [shared, personal]);
    await waitFor(() => expect(screen.queryByRole("button", { name: /Invite to/ })).toBeNull());
  });

  it("cannot be used while the user has no projects at all", async () => {
    const { names } = renderAt("/overview", []);
    await waitFor(() => expect(names()).toContain("GetProjects"));
    // Let the empty answer reach the view before judging the button.
    await act(() => new Promise((resolve) => setTimeout(resolve, 0)));
    const button = await screen.findByRole<HTMLButtonElement>("button", { name: "Invite to Team" });
    expect(button.disabled).toBe(true);
  });
});
