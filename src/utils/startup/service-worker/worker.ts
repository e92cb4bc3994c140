// The service worker. `vite.config.ts` writes it to "/sw.js" as the source of `runServiceWorker`
// called with the build's file list, so this function must not refer to anything outside it.

export interface PrecacheEntry {
  url: string;
  revision: string;
}

/** The parts of the worker's global scope used here; a test can pass a stand-in. */
export interface WorkerScope {
  location: { origin: string };
  caches: CacheStorage;
  clients: { claim(): Promise<void> };
  skipWaiting(): Promise<void>;
  addEventListener(type: string, listener: (event: never) => void): void;
  fetch(request: Request): Promise<Response>;
}

interface ExtendableEvent {
  waitUntil(promise: Promise<unknown>): void;
}

interface FetchEvent extends ExtendableEvent {
  request: Request;
  respondWith(response: Promise<Response>): void;
}

export function runServiceWorker(scope: WorkerScope, precache: PrecacheEntry[]): void {
  const PRECACHE_PREFIX = "precache-";
  const precacheName =
    PRECACHE_PREFIX +
    precache
      .map((entry) => entry.revision)
      .join("")
      .split("")
      .reduce((hash, char) => (hash * 31 + char.charCodeAt(0)) >>> 0, 7)
      .toString(36);
  const CACHED_AT_HEADER = "sw-cached-at";
  const FONTS = { name: "google-fonts-cache", maxEntries: 10, maxAgeSeconds: 31_536_000 };
  const IMAGES = { name: "images-cache", maxEntries: 50, maxAgeSeconds: 2_592_000 };
  const precachedUrls = new Set(
    precache.map((entry) => new URL(entry.url, scope.location.origin).href),
  );

  const cacheable = (response: Response) => response.ok || response.type === "opaque";

  async function putLimited(
    rule: typeof FONTS,
    request: Request,
    response: Response,
  ): Promise<void> {
    if (!cacheable(response)) return;
    const headers = new Headers(response.headers);
    headers.set(CACHED_AT_HEADER, String(Date.now()));
    const stamped =
      response.type === "opaque"
        ? response
        : new Response(await response.blob(), {
            status: response.status,
            statusText: response.statusText,
            headers,
          });
    const cache = await scope.caches.open(rule.name);
    await cache.put(request, stamped);
    const keys = await cache.keys();
    for (const key of keys.slice(0, Math.max(0, keys.length - rule.maxEntries))) {
      await cache.delete(key);
    }
  }

  async function cachedFresh(rule: typeof FONTS, request: Request) {
    const cache = await scope.caches.open(rule.name);
    const cached = await cache.match(request);
    if (!cached) return undefined;
    const cachedAt = Number(cached.headers.get(CACHED_AT_HEADER));
    if (cachedAt && Date.now() - cachedAt > rule.maxAgeSeconds * 1000) {
      await cache.delete(request);
      return undefined;
    }
    return cached;
  }

  async function cacheFirst(rule: typeof FONTS, request: Request): Promise<Response> {
    const cached = await cachedFresh(rule, request);
    if (cached) return cached;
    const response = await scope.fetch(request);
    await putLimited(rule, request, response.clone());
    return response;
  }

  async function staleWhileRevalidate(rule: typeof IMAGES, request: Request, event: FetchEvent) {
    const cached = await cachedFresh(rule, request);
    const network = scope.fetch(request).then(async (response) => {
      await putLimited(rule, request, response.clone());
      return response;
    });
    if (cached) {
      event.waitUntil(network.catch(() => undefined));
      return cached;
    }
    return network;
  }

  async function fromPrecache(url: string, request: Request): Promise<Response> {
    const cache = await scope.caches.open(precacheName);
    return (await cache.match(url)) ?? scope.fetch(request);
  }

  scope.addEventListener("install", (event: ExtendableEvent) => {
    void scope.skipWaiting();
    event.waitUntil(
      scope.caches.open(precacheName).then((cache) => cache.addAll(precache.map((e) => e.url))),
    );
  });

  scope.addEventListener("activate", (event: ExtendableEvent) => {
    event.waitUntil(
      scope.caches
        .keys()
        .then((names) =>
          Promise.all(
            names
              .filter((name) => name.startsWith(PRECACHE_PREFIX) && name !== precacheName)
              .map((name) => scope.caches.delete(name)),
          ),
        )
        .then(() => scope.clients.claim()),
    );
  });

  scope.addEventListener("fetch", (event: FetchEvent) => {
    const { request } = event;
    if (request.method !== "GET") return;
    const url = new URL(request.url);
    const sameOrigin = url.origin === scope.location.origin;

    if (request.mode === "navigate" && sameOrigin) {
      const lastSegment = url.pathname.split("/").pop() ?? "";
      // "/api/" holds the service's own pages (the identity page, the outbox) when it serves
      // the client on the same origin; they must reach the service, not the client shell.
      if (url.pathname.startsWith("/_") || url.pathname.startsWith("/api/")) return;
      if (lastSegment.includes(".")) return;
      event.respondWith(fromPrecache("/index.html", request));
      return;
    }
    if (url.hostname === "fonts.googleapis.com" || url.hostname === "fonts.gstatic.com") {
      event.respondWith(cacheFirst(FONTS, request));
      return;
    }
    if (sameOrigin && precachedUrls.has(url.origin + url.pathname)) {
      event.respondWith(fromPrecache(url.pathname, request));
      return;
    }
    if (/\.(png|jpe?g|svg|gif|webp)$/i.test(url.pathname)) {
      event.respondWith(staleWhileRevalidate(IMAGES, request, event));
    }
  });
}

/** The text of "/sw.js" for a build with these files. */
export function serviceWorkerSource(precache: PrecacheEntry[]): string {
  return `(${runServiceWorker.toString()})(self, ${JSON.stringify(precache)});\n`;
}
