/**
 * Fields whose contents must never leave the page through session replay: passwords and tokens.
 * The kit's `Input` marks them; the replay settings block and mask what these select.
 */
export const SENSITIVE_CLASS = "qv-sensitive";
export const SENSITIVE_SELECTOR = `input[type="password"], [data-sensitive], .${SENSITIVE_CLASS}`;
