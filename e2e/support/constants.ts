// Values every suite shares.

/** The password of every account the suites make. */
export const PASSWORD = "correct horse battery staple";

/** Each page boots the whole client first; leave room for a loaded machine. */
export const SLOW = { timeout: 15_000 };

/** A page reached through the TLS relay also waits for the handshake and the relay's hop. */
export const SLOW_THROUGH_TLS = { timeout: 20_000 };
