import type { InMemoryCache, NormalizedCacheObject } from "@apollo/client";

export const CACHE_STORAGE_KEY = "apollo-cache-persist";
export const SCHEMA_VERSION_KEY = "apollo-schema-version";
export const SCHEMA_VERSION = "2";
export const MAX_PERSISTED_BYTES = 5 * 1024 * 1024;

/** Only the installed app (standalone display mode) keeps its cache between visits. */
export function isStandaloneDisplay(win: Window = window): boolean {
  const navigatorWithStandalone = win.navigator as Navigator & { standalone?: boolean };
  if (navigatorWithStandalone.standalone === true) return true;
  return typeof win.matchMedia === "function"
    ? win.matchMedia("(display-mode: standalone)").matches
    : false;
}

/**
 * The stored copy without secrets: an attendee's join token lets anyone into the call and
 * must not outlive the page.
 */
export function withoutSecrets(snapshot: NormalizedCacheObject): NormalizedCacheObject {
  const cleaned: NormalizedCacheObject = {};
  for (const [id, entry] of Object.entries(snapshot)) {
    if (entry && typeof entry === "object" && "joinToken" in entry) {
      const rest: Record<string, unknown> = { ...entry };
      delete rest.joinToken;
      cleaned[id] = rest as typeof entry;
    } else {
      cleaned[id] = entry;
    }
  }
  return cleaned;
}

/** Removes the stored copy; at sign-out and whenever the session is found to be gone. */
export function purgePersistedCache(storage: Storage = window.localStorage): void {
  try {
    storage.removeItem(CACHE_STORAGE_KEY);
  } catch {
    // Storage that cannot be reached holds nothing to purge.
  }
}

const WRITE_METHODS = ["write", "modify", "evict", "writeQuery", "writeFragment"] as const;

/**
 * Mirrors the cache into local storage after each write (batched per task), restores the
 * stored copy in the background, and starts over when the stored copy has another schema
 * version. Snapshots larger than the limit are not stored.
 */
export function persistCache(cache: InMemoryCache, storage: Storage = window.localStorage): void {
  if (storage.getItem(SCHEMA_VERSION_KEY) !== SCHEMA_VERSION) {
    storage.removeItem(CACHE_STORAGE_KEY);
    storage.setItem(SCHEMA_VERSION_KEY, SCHEMA_VERSION);
  } else {
    setTimeout(() => {
      try {
        const stored = storage.getItem(CACHE_STORAGE_KEY);
        if (stored) cache.restore({ ...JSON.parse(stored), ...cache.extract() });
      } catch (error) {
        console.warn("Cache persistence failed, continuing without cache:", error);
      }
    }, 0);
  }

  let pending = false;
  const save = () => {
    pending = false;
    try {
      const text = JSON.stringify(withoutSecrets(cache.extract()));
      if (text.length <= MAX_PERSISTED_BYTES) storage.setItem(CACHE_STORAGE_KEY, text);
    } catch (error) {
      console.warn("Cache persistence failed, continuing without cache:", error);
    }
  };
  const mutable = cache as unknown as Record<string, (...args: unknown[]) => unknown>;
  for (const method of WRITE_METHODS) {
    const original = mutable[method].bind(cache);
    mutable[method] = (...args: unknown[]) => {
      const result = original(...args);
      if (!pending) {
        pending = true;
        queueMicrotask(save);
      }
      return result;
    };
  }
}
