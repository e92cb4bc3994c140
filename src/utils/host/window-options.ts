/**
 * external: outside the page (a browser tab, or the system's handler inside the host).
 * host-window: a window of the host; in a browser it opens like external.
 */
export type WindowMode = "external" | "host-window";

export interface OpenWindowOptions {
  url: string;
  /** Browser target; browsers only. Defaults to "_blank". */
  target?: string;
  /** Browser window features; browsers only. */
  features?: string;
  /** Defaults to "external". */
  mode?: WindowMode;
  /** The host window's label; made up when missing. Host-window mode only. */
  label?: string;
  /** The host window's title. Host-window mode only. */
  title?: string;
}
