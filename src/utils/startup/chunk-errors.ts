/** Messages of a failed dynamic import in the engines we support. */
export const STALE_CHUNK_PHRASES = [
  "Failed to fetch dynamically imported module",
  "Importing a module script failed",
  "error loading dynamically imported module",
];

/** A lazy load failed because its code file is gone or could not be fetched. */
export function isChunkLoadError(message: string): boolean {
  return (
    STALE_CHUNK_PHRASES.some((phrase) => message.includes(phrase)) ||
    message.includes("Failed to fetch") ||
    /chunk/i.test(message)
  );
}

export const RELOAD_ATTEMPTED_KEY = "app-reload-attempted";

function messageOf(reason: unknown): string {
  if (reason instanceof Error) return reason.message;
  if (typeof reason === "string") return reason;
  return "";
}

/**
 * Reloads the page once when stale code fails to load outside a lazy view (a deployment
 * replaced the files of the running page). Later matches are swallowed until the reloaded page
 * has finished loading.
 */
export function handleChunkLoadErrors(
  win: Window = window,
  reload: () => void = () => win.location.reload(),
): void {
  const onStaleCode = (message: string, event: Event) => {
    if (!STALE_CHUNK_PHRASES.some((phrase) => message.includes(phrase))) return;
    event.preventDefault();
    if (win.sessionStorage.getItem(RELOAD_ATTEMPTED_KEY)) return;
    console.warn("Detected stale chunk. Reloading...");
    win.sessionStorage.setItem(RELOAD_ATTEMPTED_KEY, "true");
    reload();
  };
  win.addEventListener("error", (event) =>
    onStaleCode(event.message || messageOf(event.error), event),
  );
  win.addEventListener("unhandledrejection", (event) =>
    onStaleCode(messageOf(event.reason), event),
  );
  const forget = () => win.sessionStorage.removeItem(RELOAD_ATTEMPTED_KEY);
  if (win.document.readyState === "complete") forget();
  else win.addEventListener("load", forget, { once: true });
}
