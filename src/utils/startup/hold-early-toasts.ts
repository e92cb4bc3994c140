import { SHOW_TOAST_EVENT } from "~/tindral";

/**
 * Keeps the toasts raised while the page boots (the first queries run before the theme provider
 * that shows toasts exists) and raises them again on release, once the provider listens.
 */
export function holdEarlyToasts(target: Window = window): () => void {
  const held: unknown[] = [];
  const hold = (event: Event) => held.push((event as CustomEvent<unknown>).detail);
  target.addEventListener(SHOW_TOAST_EVENT, hold);
  let released = false;
  return () => {
    if (released) return;
    released = true;
    target.removeEventListener(SHOW_TOAST_EVENT, hold);
    for (const detail of held) {
      target.dispatchEvent(new CustomEvent(SHOW_TOAST_EVENT, { detail }));
    }
  };
}
