import { act, renderHook, waitFor } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";

import { ME, providers, signIn, team, workspaceClient } from "../testing/workspace-client";
import { useUserSettings } from "./use-user-settings";

/** A reply the test releases (or fails) when it chooses. */
function heldReply() {
  let release!: (value: unknown) => void;
  let fail!: (error: Error) => void;
  const reply = new Promise((resolve, reject) => {
    release = resolve;
    fail = reject;
  });
  return { reply, release, fail };
}

async function renderSettings(reply: Promise<unknown>) {
  const { client } = workspaceClient(
    { user: ME, team: team("cccccccccccccccccccccc01", "Ada's team"), teams: [] },
    { SetSetting: () => reply },
  );
  const view = renderHook(() => useUserSettings(), { wrapper: providers(client) });
  // The user is known once a never-stored "desktop" setting reads as on.
  await waitFor(() => expect(view.result.current.getSetting("desktop")).toBe(true));
  return view;
}

const theme = () => document.documentElement.dataset.theme;

beforeEach(() => {
  signIn();
  localStorage.clear();
  document.documentElement.dataset.theme = "light";
});
afterEach(() => {
  document.cookie = "user=; max-age=0; path=/";
});

describe("useUserSettings().handleDarkMode", () => {
  it("switches the theme at once; local storage follows the answer", async () => {
    const held = heldReply();
    const { result } = await renderSettings(held.reply);

    let done!: Promise<void>;
    act(() => {
      done = result.current.handleDarkMode();
    });
    expect(theme()).toBe("dark");
    // The optimistic answer turns the setting on while the service has not replied yet.
    await waitFor(() => expect(result.current.getSetting("darkmode")).toBe(true));
    expect(localStorage.getItem("darkmode")).toBeNull();

    held.release({
      setSetting: {
        __typename: "Setting",
        id: "eeeeeeeeeeeeeeeeeeeeeee1",
        name: "darkmode",
        active: true,
      },
    });
    await act(() => done);
    expect(localStorage.getItem("darkmode")).toBe("true");
    expect(theme()).toBe("dark");
  });

  it("puts the theme back when the service refuses the change", async () => {
    vi.spyOn(console, "error").mockImplementation(() => {});
    const held = heldReply();
    const { result } = await renderSettings(held.reply);

    let done!: Promise<void>;
    act(() => {
      done = result.current.handleDarkMode();
    });
    expect(theme()).toBe("dark");
    held.fail(new Error("offline"));
    await act(() => expect(done).rejects.toThrow("offline"));

    expect(theme()).toBe("light");
    expect(localStorage.getItem("darkmode")).toBeNull();
    expect(result.current.getSetting("darkmode")).toBe(false);
  });
});
