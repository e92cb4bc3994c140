import { SENSITIVE_CLASS, SENSITIVE_SELECTOR } from "~/tindral";

/**
 * Session replay never records what is typed into password or token fields: they are blocked
 * (left out of the recording) and masked, whatever else the replay settings say.
 */
export function sentryReplayOptions() {
  return {
    maskAllText: false,
    blockAllMedia: false,
    maskAllInputs: true,
    block: [SENSITIVE_SELECTOR],
    mask: [SENSITIVE_SELECTOR],
  };
}

/** Recording settings for the feature-flag service's replay (an rrweb recorder). */
export function rrwebReplayOptions() {
  return {
    // A class survives the service's remote privacy settings, which replace the selectors.
    blockClass: SENSITIVE_CLASS,
    blockSelector: SENSITIVE_SELECTOR,
    maskInputOptions: { password: true },
    maskInputFn: (text: string, element: HTMLElement | null) =>
      element?.matches?.(SENSITIVE_SELECTOR) ? "*".repeat(text.length) : text,
  };
}
