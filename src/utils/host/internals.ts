/** A host event as the host hands it to a page callback. */
export interface HostEvent<Payload = unknown> {
  event: string;
  id: number;
  payload: Payload;
}

/**
 * The object the desktop host injects into its pages: the only way a page reaches host
 * commands. Commands answer through the promise; events arrive through registered callbacks.
 */
export interface HostInternals {
  invoke(command: string, args?: Record<string, unknown>): Promise<unknown>;
  transformCallback(callback: (event: HostEvent) => void, once?: boolean): number;
  unregisterCallback(id: number): void;
}

declare global {
  interface Window {
    __QUORVIA_INTERNALS__?: HostInternals;
  }
}

export function hostInternals(): HostInternals | undefined {
  return window.__QUORVIA_INTERNALS__;
}

/**
 * Whether the page runs inside the desktop host. The host injects no other global into its
 * pages, so the internals object is the one thing to ask for.
 */
export function isHost(): boolean {
  return hostInternals() !== undefined;
}
