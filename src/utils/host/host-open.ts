import { listenToHostEvent } from "./host-events";
import type { HostEvent, HostInternals } from "./internals";
import { makeWindowLabel } from "./window-label";
import type { OpenWindowOptions } from "./window-options";

// What the host emits to the creating window once a window it asked for opened or failed.
const WINDOW_CREATED_EVENT = "window-created";
const WINDOW_ERROR_EVENT = "window-error";

/**
 * Opens `options.url` from inside the host: as a host window in host-window mode, otherwise
 * with the system's handler. Never rejects; every failure is logged and the page goes on.
 */
export function openInHost(internals: HostInternals, options: OpenWindowOptions): Promise<void> {
  if (options.mode === "host-window") return openHostWindow(internals, options);
  return openOutside(internals, options.url);
}

/** A relative address means the page's own site, as it does for a browser's window-open. */
function resolveAddress(url: string): string {
  return new URL(url, window.location.href).href;
}

async function openOutside(internals: HostInternals, url: string): Promise<void> {
  try {
    // The host's opener takes web and mail addresses only and refuses the rest (tel:, file:).
    await internals.invoke("plugin:opener|open_url", { url: resolveAddress(url) });
  } catch (error) {
    console.error("[openWindow] openUrl failed:", error);
  }
}

async function openHostWindow(internals: HostInternals, options: OpenWindowOptions) {
  const label = options.label ?? makeWindowLabel();
  let labels: unknown;
  try {
    labels = await internals.invoke("plugin:window|get_all_windows");
  } catch (error) {
    // Without the list a second window with the same label could be asked for; stop here.
    console.error("[openWindow] getByLabel failed:", error);
    return;
  }
  if (Array.isArray(labels) && labels.includes(label)) {
    await bringForward(internals, label);
    return;
  }
  await createHostWindow(internals, label, options);
}

/**
 * The host does not grant pages show or focus, so both requests are refused and the open
 * window stays as it is; they are still made so the window comes forward once it does.
 */
async function bringForward(internals: HostInternals, label: string) {
  await internals
    .invoke("plugin:window|show", { label })
    .catch((error: unknown) => console.error("[openWindow] show failed:", error));
  await internals
    .invoke("plugin:window|set_focus", { label })
    .catch((error: unknown) => console.error("[openWindow] setFocus failed:", error));
}

async function createHostWindow(
  internals: HostInternals,
  label: string,
  options: OpenWindowOptions,
) {
  const stopWatching = await watchWindowReports(internals, label);
  try {
    await internals.invoke("plugin:webview|create_webview_window", {
      options: {
        label,
        url: resolveAddress(options.url),
        title: options.title,
        focus: true,
        visible: true,
      },
    });
  } catch (error) {
    console.error("[openWindow] create failed:", error);
    // A refused call may come with no report at all; the listeners would wait for ever.
    stopWatching();
  }
}

function labelOf(event: HostEvent): unknown {
  const payload = event.payload;
  return typeof payload === "object" && payload !== null && "label" in payload
    ? payload.label
    : undefined;
}

/**
 * Logs the host's report on the window `label`, created or failed, then stops listening.
 * Resolves to the function that stops listening early.
 */
async function watchWindowReports(internals: HostInternals, label: string) {
  const stops: Array<() => void> = [];
  const stopAll = () => stops.forEach((stop) => stop());
  const forThisWindow = (report: (event: HostEvent) => void) => (event: HostEvent) => {
    if (labelOf(event) !== label) return;
    report(event);
    stopAll();
  };
  try {
    stops.push(
      await listenToHostEvent(
        internals,
        WINDOW_CREATED_EVENT,
        forThisWindow((event) => console.info("[openWindow] window created:", event.payload)),
      ),
    );
    stops.push(
      await listenToHostEvent(
        internals,
        WINDOW_ERROR_EVENT,
        forThisWindow((event) => console.error("[openWindow] window error:", event.payload)),
      ),
    );
  } catch (error) {
    // The window can open without the reports.
    console.warn("[openWindow] listen failed:", error);
  }
  return stopAll;
}
