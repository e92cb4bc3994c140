import type { HostEvent, HostInternals } from "./internals";

/**
 * Registers `handler` for the host event `event` in this page's window. Resolves to the
 * function that removes it again; calling that more than once is harmless.
 */
export async function listenToHostEvent(
  internals: HostInternals,
  event: string,
  handler: (event: HostEvent) => void,
): Promise<() => void> {
  const callback = internals.transformCallback(handler);
  let eventId: unknown;
  try {
    eventId = await internals.invoke("plugin:event|listen", { event, handler: callback });
  } catch (error) {
    internals.unregisterCallback(callback);
    throw error;
  }
  let listening = true;
  return () => {
    if (!listening) return;
    listening = false;
    internals.unregisterCallback(callback);
    internals
      .invoke("plugin:event|unlisten", { event, eventId })
      .catch((error: unknown) => console.warn("[host] unlisten failed:", error));
  };
}
