const hashes = new Map<string, Promise<string>>();

/** Lower-case hexadecimal SHA-256 of the UTF-8 address; each address is hashed once per page. */
export function hashEmail(email: string): Promise<string> {
  let hash = hashes.get(email);
  if (!hash) {
    hash = crypto.subtle
      .digest("SHA-256", new TextEncoder().encode(email))
      .then((digest) =>
        Array.from(new Uint8Array(digest), (byte) => byte.toString(16).padStart(2, "0")).join(""),
      );
    hashes.set(email, hash);
    // A failed digest may be tried again later.
    hash.catch(() => hashes.delete(email));
  }
  return hash;
}
