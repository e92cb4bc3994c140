import { gql, InMemoryCache } from "@apollo/client";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import {
  CACHE_STORAGE_KEY,
  persistCache,
  purgePersistedCache,
  SCHEMA_VERSION_KEY,
} from "./cache-persistence";

const ATTENDEE = gql`
  query Attendee {
    attendee {
      id
      name
      joinToken
    }
  }
`;
const attendee = { __typename: "Attendee", id: "a1", name: "Ada", joinToken: "secret" };
const flush = () => new Promise((done) => setTimeout(done, 0));

describe("persistCache", () => {
  beforeEach(() => localStorage.clear());
  afterEach(() => vi.restoreAllMocks());

  it("stores writes without join tokens and restores them on the next visit", async () => {
    localStorage.setItem(SCHEMA_VERSION_KEY, "2");
    const first = new InMemoryCache();
    persistCache(first, localStorage);
    first.writeQuery({ query: ATTENDEE, data: { attendee } });
    await flush();
    const stored = localStorage.getItem(CACHE_STORAGE_KEY) ?? "";
    expect(stored).toContain("Ada");
    expect(stored).not.toContain("secret");

    const next = new InMemoryCache();
    persistCache(next, localStorage);
    expect(next.extract()).toEqual({});
    await flush();
    expect(next.extract()["Attendee:a1"]).toMatchObject({ name: "Ada" });
  });

  it.each([null, "1"])("drops a copy stored under schema version %j", async (version) => {
    if (version) localStorage.setItem(SCHEMA_VERSION_KEY, version);
    localStorage.setItem(CACHE_STORAGE_KEY, JSON.stringify({ "User:1": { id: "1" } }));
    const cache = new InMemoryCache();
    persistCache(cache, localStorage);
    await flush();
    expect(localStorage.getItem(SCHEMA_VERSION_KEY)).toBe("2");
    expect(localStorage.getItem(CACHE_STORAGE_KEY)).toBeNull();
    expect(cache.extract()).toEqual({});
  });

  it("keeps going with an empty cache when the stored copy is unreadable", async () => {
    const warn = vi.spyOn(console, "warn").mockImplementation(() => {});
    localStorage.setItem(SCHEMA_VERSION_KEY, "2");
    localStorage.setItem(CACHE_STORAGE_KEY, "{not json");
    const cache = new InMemoryCache();
    persistCache(cache, localStorage);
    await flush();
    expect(cache.extract()).toEqual({});
    expect(warn.mock.calls[0][0]).toBe("Cache persistence failed, continuing without cache:");
  });

  it("is emptied by a purge", async () => {
    localStorage.setItem(SCHEMA_VERSION_KEY, "2");
    const cache = new InMemoryCache();
    persistCache(cache, localStorage);
    cache.writeQuery({ query: ATTENDEE, data: { attendee } });
    await flush();
    purgePersistedCache(localStorage);
    expect(localStorage.getItem(CACHE_STORAGE_KEY)).toBeNull();
  });
});
