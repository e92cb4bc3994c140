import { openInHost } from "./host-open";
import { hostInternals } from "./internals";
import type { OpenWindowOptions } from "./window-options";

/**
 * Opens an address outside the current page. In a browser: the browser's window-open with
 * the target and features, returning the new window (nothing when the browser blocked it).
 * Inside the host: a host window or the system's handler, by `mode`; returns nothing.
 */
export function openWindow(options: OpenWindowOptions): Window | undefined {
  const internals = hostInternals();
  if (internals) {
    void openInHost(internals, options);
    return undefined;
  }
  return window.open(options.url, options.target ?? "_blank", options.features) ?? undefined;
}
