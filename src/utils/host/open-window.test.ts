import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";

import { openInHost } from "./host-open";
import { isHost, openWindow, type OpenWindowOptions } from "./index";
import { FakeHost } from "./testing/fake-host";
import { makeWindowLabel } from "./window-label";

type Level = "error" | "warn" | "info";
let logged: Array<[Level, unknown]>;

beforeEach(() => {
  logged = [];
  for (const level of ["error", "warn", "info"] as const) {
    vi.spyOn(console, level).mockImplementation((message: unknown) => {
      logged.push([level, message]);
    });
  }
});

afterEach(() => {
  vi.unstubAllGlobals();
  vi.restoreAllMocks();
});

function inHost(): FakeHost {
  const host = new FakeHost();
  vi.stubGlobal("__QUORVIA_INTERNALS__", host.internals);
  return host;
}

const MEETING: OpenWindowOptions = {
  url: "/meetingroom/r1",
  mode: "host-window",
  label: "meeting-r1",
  title: "Meeting",
};

describe("isHost", () => {
  it("is false without the internals object and true with it", () => {
    expect(isHost()).toBe(false);
    inHost();
    expect(isHost()).toBe(true);
  });
});

describe("openWindow in a browser", () => {
  it.each<[string, OpenWindowOptions, [string, string, string | undefined]]>([
    ["external", { url: "https://example.com/a" }, ["https://example.com/a", "_blank", undefined]],
    [
      "host-window opens like external",
      { ...MEETING, features: "width=800" },
      ["/meetingroom/r1", "_blank", "width=800"],
    ],
    [
      "with a target",
      { url: "https://example.com/b", target: "docs" },
      ["https://example.com/b", "docs", undefined],
    ],
  ])("%s", (_name, options, expected) => {
    const opened = {} as Window;
    const open = vi.spyOn(window, "open").mockReturnValue(opened);
    expect(openWindow(options)).toBe(opened);
    expect(open.mock.calls).toEqual([expected]);
  });

  it("returns nothing when the browser blocks the window", () => {
    vi.spyOn(window, "open").mockReturnValue(null);
    expect(openWindow({ url: "https://example.com/" })).toBeUndefined();
  });
});

describe("openWindow inside the host", () => {
  it("returns nothing, opens no browser window and asks the host", () => {
    const host = inHost();
    const open = vi.spyOn(window, "open");
    expect(openWindow({ url: "https://example.com/" })).toBeUndefined();
    expect(openWindow(MEETING)).toBeUndefined();
    expect(open).not.toHaveBeenCalled();
    // The first request of each mode goes out before anything is awaited.
    expect(host.commands()).toEqual(["plugin:opener|open_url", "plugin:window|get_all_windows"]);
  });

  const origin = window.location.origin;
  it.each<{
    name: string;
    windows?: string[];
    refused?: string[];
    options: OpenWindowOptions;
    commands: string[];
    windowsAfter: string[];
    opened?: string[];
    logs: Array<[Level, string]>;
  }>([
    {
      name: "a failed window look-up is logged and nothing opens",
      refused: ["plugin:window|get_all_windows"],
      options: MEETING,
      commands: ["plugin:window|get_all_windows"],
      windowsAfter: ["main"],
      logs: [["error", "[openWindow] getByLabel failed:"]],
    },
    {
      name: "a label the host does not accept: its window error is logged as an error",
      options: { ...MEETING, label: "meeting room" },
      commands: ["plugin:window|get_all_windows", "plugin:webview|create_webview_window"],
      windowsAfter: ["main"],
      logs: [
        ["error", "[openWindow] window error:"],
        ["error", "[openWindow] create failed:"],
      ],
    },
    {
      name: "a relative meeting address reaches the system browser absolute",
      options: { url: "/meetingroom/r1" },
      commands: ["plugin:opener|open_url"],
      windowsAfter: ["main"],
      opened: [`${origin}/meetingroom/r1`],
      logs: [],
    },
    {
      name: "a phone address is refused by the opener and only logged",
      options: { url: "tel:+4930123456" },
      commands: ["plugin:opener|open_url"],
      windowsAfter: ["main"],
      logs: [["error", "[openWindow] openUrl failed:"]],
    },
  ])(
    "$name",
    async ({ windows = [], refused = [], options, commands, windowsAfter, opened = [], logs }) => {
      const host = new FakeHost();
      host.windows.push(...windows);
      refused.forEach((command) => host.refused.add(command));

      await openInHost(host.internals, options);

      expect(host.commands()).toEqual(commands);
      expect(host.opened).toEqual(opened);
      expect(host.windows).toEqual(windowsAfter);
      expect(logged).toEqual(logs);
      // Whatever happened, no listener is left behind.
      expect(host.listening()).toEqual([]);
    },
  );

  it("opens a meeting twice: one window, then only the two refused requests", async () => {
    const host = new FakeHost();
    await openInHost(host.internals, MEETING);
    await openInHost(host.internals, MEETING);

    const creates = host.calls.filter(
      (call) => call.command === "plugin:webview|create_webview_window",
    );
    expect(creates.map((call) => call.args)).toEqual([
      {
        options: {
          label: "meeting-r1",
          url: `${origin}/meetingroom/r1`,
          title: "Meeting",
          focus: true,
          visible: true,
        },
      },
    ]);
    expect(host.windows).toEqual(["main", "meeting-r1"]);
    expect(host.commands().slice(-3)).toEqual([
      "plugin:window|get_all_windows",
      "plugin:window|show",
      "plugin:window|set_focus",
    ]);
    expect(logged).toEqual([
      ["info", "[openWindow] window created:"],
      ["error", "[openWindow] show failed:"],
      ["error", "[openWindow] setFocus failed:"],
    ]);
    expect(host.listening()).toEqual([]);
  });

  it("makes a window- label when none is given", async () => {
    const host = new FakeHost();
    await openInHost(host.internals, { url: "/doc/1", mode: "host-window" });
    expect(host.windows).toEqual(["main", expect.stringMatching(/^window-\d+-[0-9a-f]+$/)]);
  });
});

describe("makeWindowLabel", () => {
  it("joins the time and the hex digits of the random fraction", () => {
    expect(makeWindowLabel(1700000000000, 0.5)).toBe("window-1700000000000-8");
    expect(makeWindowLabel(1, 0.75)).toBe("window-1-c");
  });
});
