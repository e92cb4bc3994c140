// Client-made identifiers: an optimistic record and the service's answer share one id.

function randomBytes(count: number): Uint8Array {
  const bytes = new Uint8Array(count);
  if (globalThis.crypto?.getRandomValues) return globalThis.crypto.getRandomValues(bytes);
  for (let i = 0; i < count; i += 1) bytes[i] = Math.floor(Math.random() * 256);
  return bytes;
}

/** 25 characters: "c", the time in base 36, random base-36 digits, padded or cut to 25. */
export function generateCuid(): string {
  const time = Date.now().toString(36);
  const random = Math.random().toString(36).substring(3, 15);
  const counter = Math.floor(Math.random() * 1000).toString(36);
  return `c${time}${random}${counter}`.slice(0, 25).padEnd(25, "0");
}

/** 24 hexadecimal digits in the service's form: seconds since the epoch, then 16 random digits. */
export function ObjectId(): string {
  const seconds = Math.floor(Date.now() / 1000)
    .toString(16)
    .padStart(8, "0")
    .slice(-8);
  const random = Array.from(randomBytes(8), (b) => b.toString(16).padStart(2, "0")).join("");
  return seconds + random;
}

/** A random version-4 UUID, also where `crypto.randomUUID` is missing (insecure contexts). */
export function randomUuid(): string {
  if (typeof globalThis.crypto?.randomUUID === "function") return globalThis.crypto.randomUUID();
  const bytes = randomBytes(16);
  bytes[6] = (bytes[6] & 0x0f) | 0x40;
  bytes[8] = (bytes[8] & 0x3f) | 0x80;
  const hex = Array.from(bytes, (b) => b.toString(16).padStart(2, "0")).join("");
  return `${hex.slice(0, 8)}-${hex.slice(8, 12)}-${hex.slice(12, 16)}-${hex.slice(16, 20)}-${hex.slice(20)}`;
}

/** A provisional id of an optimistic record, e.g. "temp-task-1718000000000". */
export function tempId(kind?: string): string {
  return kind ? `temp-${kind}-${Date.now()}` : `temp-${Date.now()}`;
}

export function isTempId(id: string | null | undefined): boolean {
  return typeof id === "string" && id.startsWith("temp-");
}

export function isServiceId(id: string | null | undefined): boolean {
  return typeof id === "string" && /^[0-9a-f]{24}$/i.test(id);
}
