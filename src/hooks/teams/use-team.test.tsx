import { act, fireEvent, renderHook, screen, waitFor, within } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { SHOW_TOAST_EVENT, type ToastOptions } from "~/tindral";

import { GET_TEAM, GET_TEAMS } from "../../js/queries/teams";
import { resetTeamIdentityMemory } from "../../utils/analytics/team-identity";
import { ME, providers, signIn, team, workspaceClient } from "../testing/workspace-client";
import { useTeam } from "./use-team";

const FIRST = team("cccccccccccccccccccccc01", "Ada's team");
const SECOND = team("cccccccccccccccccccccc02", "Second team");

function collectToasts() {
  const toasts: ToastOptions[] = [];
  const listener = (event: Event) => toasts.push((event as CustomEvent<ToastOptions>).detail);
  window.addEventListener(SHOW_TOAST_EVENT, listener);
  return { toasts, stop: () => window.removeEventListener(SHOW_TOAST_EVENT, listener) };
}

async function renderUseTeam(teams: (typeof FIRST)[]) {
  const workspace = workspaceClient({ user: ME, team: FIRST, teams });
  const view = renderHook(() => useTeam(), { wrapper: providers(workspace.client) });
  await waitFor(() => expect(view.result.current.teams).toHaveLength(teams.length));
  await waitFor(() => expect(view.result.current.team?.id).toBe(FIRST.id));
  return { ...view, ...workspace };
}

beforeEach(() => {
  signIn();
  resetTeamIdentityMemory();
});
afterEach(() => {
  document.cookie = "user=; max-age=0; path=/";
});

describe("useTeam().handleLeave", () => {
  it("warns on the last team and sends nothing", async () => {
    const { result, names } = await renderUseTeam([FIRST]);
    const before = names().length;
    const { toasts, stop } = collectToasts();

    await act(() => result.current.handleLeave(FIRST.id));
    stop();

    expect(names().slice(before)).toEqual([]);
    expect(toasts).toEqual([
      expect.objectContaining({
        variant: "warning",
        title: "Team",
        description: "This is your last Team. You cannot leave your last team.",
      }),
    ]);
  });

  it("leaves one of several teams, drops it from the list and says so", async () => {
    const { result, sent, client } = await renderUseTeam([FIRST, SECOND]);
    const { toasts, stop } = collectToasts();

    await act(() => result.current.handleLeave(SECOND.id));
    stop();

    expect(sent.filter((operation) => operation.name === "LeaveTeam")).toEqual([
      { name: "LeaveTeam", variables: { team: SECOND.id } },
    ]);
    const cached = client.readQuery<{ getTeams: { id: string }[] }>({ query: GET_TEAMS });
    expect(cached?.getTeams.map((entry) => entry.id)).toEqual([FIRST.id]);
    // Leaving another team leaves the current one as it was.
    expect(client.readQuery<{ getTeam: { id: string } }>({ query: GET_TEAM })?.getTeam.id).toBe(
      FIRST.id,
    );
    expect(toasts).toEqual([
      expect.objectContaining({
        variant: "success",
        description: "You have successfully left the team",
      }),
    ]);
  });
});

describe("useTeam().handleCreate", () => {
  async function createThroughDialog(name: string) {
    const workspace = workspaceClient(
      { user: ME, team: FIRST, teams: [FIRST] },
      {
        SetTeam: ({ name: created }) => ({
          setTeam: { ...team("cccccccccccccccccccccc03", String(created)), url: null },
        }),
        UpdateTeam: ({ team: chosen }) => ({ updateTeam: { ...SECOND, id: chosen, url: null } }),
      },
    );
    const view = renderHook(() => useTeam(), { wrapper: providers(workspace.client) });
    await waitFor(() => expect(view.result.current.team?.id).toBe(FIRST.id));
    const { toasts, stop } = collectToasts();
    act(() => view.result.current.handleCreate());
    const dialog = await screen.findByRole("dialog", { name: "Create Team" });
    fireEvent.change(within(dialog).getByPlaceholderText("Input your team's name"), {
      target: { value: name },
    });
    fireEvent.click(within(dialog).getByRole("button", { name: "Create" }));
    return { ...workspace, toasts, stop };
  }

  it("says why when the name is empty, and sends nothing", async () => {
    const { toasts, stop, names } = await createThroughDialog("   ");
    await waitFor(() => expect(toasts).toHaveLength(1));
    stop();
    expect(toasts[0]).toMatchObject({
      variant: "warning",
      description: "Please enter a name for the team.",
    });
    expect(names()).not.toContain("SetTeam");
  });

  it("confirms the new team with a toast whose action switches to it", async () => {
    const assign = vi.fn();
    vi.stubGlobal("location", { ...window.location, assign });
    const { toasts, stop, sent } = await createThroughDialog("Design Lab");
    await waitFor(() => expect(toasts).toHaveLength(1));
    stop();
    expect(toasts[0]).toMatchObject({
      variant: "success",
      title: "Team created",
      description: "Design Lab is ready. Switch to it now?",
      action: { text: "Switch" },
    });
    expect(sent.find((operation) => operation.name === "SetTeam")?.variables).toEqual({
      name: "Design Lab",
    });

    act(() => toasts[0].action!.onClick());
    await waitFor(() => expect(assign).toHaveBeenCalledOnce());
    expect(sent.find((operation) => operation.name === "UpdateTeam")?.variables).toEqual({
      team: "cccccccccccccccccccccc03",
      user: ME.id,
    });
    vi.unstubAllGlobals();
  });
});
