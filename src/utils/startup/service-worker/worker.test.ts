// @vitest-environment node
import { describe, expect, it, vi } from "vitest";
import { runServiceWorker, type PrecacheEntry } from "./worker";

const ORIGIN = "https://app.quorvia.test";

/** Cache storage in memory, keyed by URL. */
function memoryCaches() {
  const stores = new Map<string, Map<string, Response>>();
  const open = async (name: string) => {
    if (!stores.has(name)) stores.set(name, new Map());
    const store = stores.get(name)!;
    const key = (request: RequestInfo | URL) =>
      new URL(request instanceof Request ? request.url : String(request), ORIGIN).href;
    return {
      match: async (request: RequestInfo) => store.get(key(request))?.clone(),
      put: async (request: RequestInfo, response: Response) =>
        void store.set(key(request), response),
      delete: async (request: RequestInfo) => store.delete(key(request)),
      keys: async () => [...store.keys()].map((url) => new Request(url)),
      addAll: async (urls: string[]) => {
        for (const url of urls) store.set(key(url), new Response(`precached ${url}`));
      },
    } as unknown as Cache;
  };
  return {
    stores,
    open,
    keys: async () => [...stores.keys()],
    delete: async (name: string) => stores.delete(name),
  } as unknown as CacheStorage & { stores: typeof stores };
}

function startWorker(precache: PrecacheEntry[]) {
  const listeners = new Map<string, (event: never) => void>();
  const caches = memoryCaches();
  const network = vi.fn(async (request: Request) => new Response(`network ${request.url}`));
  const scope = {
    location: { origin: ORIGIN },
    caches,
    clients: { claim: vi.fn(async () => {}) },
    skipWaiting: vi.fn(async () => {}),
    addEventListener: (type: string, listener: (event: never) => void) =>
      listeners.set(type, listener),
    fetch: network,
  };
  runServiceWorker(scope, precache);

  async function lifecycle(type: "install" | "activate") {
    const pending: Promise<unknown>[] = [];
    listeners.get(type)!({ waitUntil: (p: Promise<unknown>) => pending.push(p) } as never);
    await Promise.all(pending);
  }

  /** The worker's answer, or `undefined` when it leaves the request to the browser. */
  async function request(url: string, mode: RequestMode | "navigate" = "no-cors") {
    let answer: Promise<Response> | undefined;
    const pending: Promise<unknown>[] = [];
    const event = {
      request: Object.defineProperty(new Request(new URL(url, ORIGIN)), "mode", { value: mode }),
      respondWith: (response: Promise<Response>) => (answer = response),
      waitUntil: (p: Promise<unknown>) => pending.push(p),
    };
    listeners.get("fetch")!(event as never);
    const text = answer ? await (await answer).text() : undefined;
    await Promise.all(pending);
    return text;
  }

  return { scope, caches, network, lifecycle, request };
}

const BUILD = [
  { url: "/index.html", revision: "a1" },
  { url: "/assets/main-1.js", revision: "b2" },
];

describe("service worker", () => {
  it("takes control at once and drops the precache of an older build", async () => {
    const old = startWorker([{ url: "/index.html", revision: "old" }]);
    await old.lifecycle("install");
    const worker = startWorker(BUILD);
    for (const [name, store] of old.caches.stores) worker.caches.stores.set(name, store);
    worker.caches.stores.set("images-cache", new Map());
    await worker.lifecycle("install");
    await worker.lifecycle("activate");
    expect(worker.scope.skipWaiting).toHaveBeenCalled();
    expect(worker.scope.clients.claim).toHaveBeenCalled();
    const names = [...worker.caches.stores.keys()];
    expect(names.filter((name) => name.startsWith("precache-"))).toHaveLength(1);
    expect(names).toContain("images-cache");
  });

  it.each([
    ["/", "precached /index.html"],
    ["/p1/tasks?view=list", "precached /index.html"],
    ["/signin", "precached /index.html"],
    ["/_status", undefined],
    ["/api/oauth/google/start?state=e30", undefined],
    ["/api/dev/outbox", undefined],
    ["/apiary", "precached /index.html"],
    ["/files/report.pdf", undefined],
  ])("answers the navigation to %s with %j", async (path, expected) => {
    const worker = startWorker(BUILD);
    await worker.lifecycle("install");
    expect(await worker.request(path, "navigate")).toBe(expected);
  });

  it("serves built files from the precache", async () => {
    const worker = startWorker(BUILD);
    await worker.lifecycle("install");
    expect(await worker.request("/assets/main-1.js")).toBe("precached /assets/main-1.js");
    expect(worker.network).not.toHaveBeenCalled();
  });

  it("keeps at most 50 images, answering from the cache and refreshing behind", async () => {
    const worker = startWorker(BUILD);
    for (let index = 0; index < 51; index++) await worker.request(`/avatars/${index}.webp`);
    const images = worker.caches.stores.get("images-cache")!;
    expect(images.size).toBe(50);
    expect(images.has(`${ORIGIN}/avatars/0.webp`)).toBe(false);

    worker.network.mockClear();
    expect(await worker.request("/avatars/50.webp")).toBe(`network ${ORIGIN}/avatars/50.webp`);
    expect(worker.network).toHaveBeenCalledTimes(1);
  });

  it("serves fonts cache-first from a cache of ten", async () => {
    const worker = startWorker(BUILD);
    const font = "https://fonts.gstatic.com/s/inter/v1/a.woff2";
    await worker.request(font);
    await worker.request(font);
    expect(worker.network).toHaveBeenCalledTimes(1);
    for (let index = 0; index < 12; index++) {
      await worker.request(`https://fonts.gstatic.com/s/inter/v1/${index}.woff2`);
    }
    expect(worker.caches.stores.get("google-fonts-cache")!.size).toBe(10);
  });

  it("leaves other requests to the browser", async () => {
    const worker = startWorker(BUILD);
    expect(await worker.request("/graphql")).toBeUndefined();
  });
});
