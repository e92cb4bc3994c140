import { act, fireEvent, render, screen, waitFor, within } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";

import {
  ME,
  providers,
  signIn,
  team,
  workspaceClient,
} from "../../../../../hooks/testing/workspace-client";
import type { User } from "../../../../../js/types";
import AccountPage from "../pages/AccountPage";
import { SAVE_DEBOUNCE_MS } from "./use-account-form";

type Answer = (variables: Record<string, unknown>) => unknown;

/** The service's answer to `EdiUser`: the user with the sent fields. */
const savedUser: Answer = (variables) => ({ ediUser: { ...ME, ...variables } });

function renderPage(overrides: Record<string, Answer> = {}) {
  const workspace = workspaceClient(
    { user: ME, team: team("cccccccccccccccccccccc01", "Ada's team"), teams: [] },
    { EdiUser: savedUser, ...overrides },
  );
  const Providers = providers(workspace.client, "/overview/profile");
  render(
    <Providers>
      <AccountPage />
    </Providers>,
  );
  const edits = () => workspace.sent.filter((operation) => operation.name === "EdiUser");
  return { ...workspace, edits };
}

const field = (name: string) => screen.getByRole("textbox", { name }) as HTMLInputElement;
const type = (name: string, value: string) => fireEvent.change(field(name), { target: { value } });
const savedToasts = () => screen.queryAllByText("Changes saved");

// A busy machine may take a while to answer the first queries.
const SETTLED = { timeout: 4_000 };

async function loaded() {
  await waitFor(() => expect(field("First Name").value).toBe("Ada"), SETTLED);
}

beforeEach(() => signIn());
afterEach(() => {
  vi.useRealTimers();
  document.cookie = "user=; max-age=0; path=/";
});

describe("the account page", { timeout: 15_000 }, () => {
  it("saves a first and a last name typed 300 ms apart as one change, 600 ms after the last key", async () => {
    const { edits } = renderPage();
    await loaded();
    vi.useFakeTimers({ toFake: ["setTimeout", "clearTimeout"] });

    type("First Name", "Augusta");
    act(() => vi.advanceTimersByTime(300));
    type("Last Name", "King");
    act(() => vi.advanceTimersByTime(SAVE_DEBOUNCE_MS - 1));
    expect(edits()).toEqual([]);
    act(() => vi.advanceTimersByTime(1));
    vi.useRealTimers();

    expect(edits()).toHaveLength(1);
    expect(edits()[0].variables).toMatchObject({
      id: ME.id,
      firstname: "Augusta",
      lastname: "King",
      email: ME.email,
      role: "",
      theme: "default",
    });
    expect(await screen.findByText("Changes saved", {}, SETTLED)).toBeTruthy();
  });

  it("sends nothing while the user is not known, and fills the fields once they are", async () => {
    let answerUser: (user: User) => void = () => {};
    const userArrives = new Promise<User>((resolve) => (answerUser = resolve));
    const { edits } = renderPage({ GetUser: async () => ({ getUser: await userArrives }) });

    type("First Name", "Typed too early");
    await new Promise((resolve) => setTimeout(resolve, SAVE_DEBOUNCE_MS + 100));
    expect(edits()).toEqual([]);

    answerUser(ME);
    await loaded();
    expect(field("Last Name").value).toBe("Lovelace");
    expect(edits()).toEqual([]);
  });

  it("shows 'Changes saved' only when the answer arrives", async () => {
    let answer: () => void = () => {};
    const held = new Promise<void>((resolve) => (answer = resolve));
    const { edits } = renderPage({
      EdiUser: async (variables) => {
        await held;
        return savedUser(variables);
      },
    });
    await loaded();
    fireEvent.click(screen.getByRole("radio", { name: "Deep Emerald" }));
    await waitFor(() => expect(edits()).toHaveLength(1));
    expect(edits()[0].variables).toMatchObject({ theme: "emerald", firstname: "Ada" });
    expect(savedToasts()).toEqual([]);
    answer();
    expect(await screen.findByText("Changes saved", {}, SETTLED)).toBeTruthy();
    expect(screen.getByRole("radio", { name: "Deep Emerald" }).getAttribute("aria-checked")).toBe(
      "true",
    );
  });

  it("keeps what was typed and claims nothing when the service refuses the save", async () => {
    const failure = vi.spyOn(console, "error").mockImplementation(() => {});
    const { edits } = renderPage({
      EdiUser: () => {
        throw new Error("Role is too long");
      },
    });
    await loaded();
    vi.useFakeTimers({ toFake: ["setTimeout", "clearTimeout"] });
    type("Role", "Analyst");
    act(() => vi.advanceTimersByTime(SAVE_DEBOUNCE_MS));
    vi.useRealTimers();

    await waitFor(() => expect(failure).toHaveBeenCalled());
    expect(edits()).toHaveLength(1);
    expect(field("Role").value).toBe("Analyst");
    expect(savedToasts()).toEqual([]);
    failure.mockRestore();
  });

  it("never lets the e-mail address be edited", async () => {
    renderPage();
    await loaded();
    const email = screen.getByRole("textbox", { name: "Your Email" }) as HTMLInputElement;
    expect(email.value).toBe(ME.email);
    expect(email.disabled).toBe(true);
  });
});

describe("the password dialog", { timeout: 15_000 }, () => {
  async function openDialog(overrides: Record<string, Answer> = {}) {
    const page = renderPage(overrides);
    await loaded();
    fireEvent.click(screen.getByRole("button", { name: "Change Password" }));
    const dialog = await screen.findByRole("dialog", { name: "Change Password" });
    const fill = (label: string, value: string) =>
      fireEvent.change(within(dialog).getByLabelText(label), { target: { value } });
    const submit = () =>
      fireEvent.click(within(dialog).getByRole("button", { name: "Update Password" }));
    return { ...page, dialog, fill, submit };
  }

  it.each([
    ["", "new-secret-1", "new-secret-1", "Current password is required"],
    ["old-secret", "", "", "Password is required"],
    ["old-secret", "new-secret-1", "new-secret-2", "Passwords do not match"],
  ])("with %j, %j and %j says %j and sends nothing", async (current, next, again, message) => {
    const { dialog, fill, submit, edits } = await openDialog();
    fill("Current Password", current);
    fill("New Password", next);
    fill("Confirm New Password", again);
    submit();
    expect(await within(dialog).findByText(message)).toBeTruthy();
    expect(edits()).toEqual([]);
  });

  it("sends the current and the new password with the profile, then closes", async () => {
    const { fill, submit, edits } = await openDialog();
    fill("Current Password", "old-secret");
    fill("New Password", "new-secret-1");
    fill("Confirm New Password", "new-secret-1");
    submit();
    await waitFor(() => expect(screen.queryByRole("dialog")).toBeNull());
    expect(edits()).toHaveLength(1);
    expect(edits()[0].variables).toMatchObject({
      currentPassword: "old-secret",
      password: "new-secret-1",
      firstname: "Ada",
    });
  });

  it("stays open with what was typed when the service refuses the current password", async () => {
    const failure = vi.spyOn(console, "error").mockImplementation(() => {});
    const { dialog, fill, submit } = await openDialog({
      EdiUser: () => {
        throw new Error("The current password is wrong");
      },
    });
    fill("Current Password", "wrong");
    fill("New Password", "new-secret-1");
    fill("Confirm New Password", "new-secret-1");
    submit();
    await waitFor(() => expect(failure).toHaveBeenCalled());
    expect(screen.getByRole("dialog", { name: "Change Password" })).toBe(dialog);
    expect((within(dialog).getByLabelText("Current Password") as HTMLInputElement).value).toBe(
      "wrong",
    );
    expect(savedToasts()).toEqual([]);
    failure.mockRestore();
  });
});
