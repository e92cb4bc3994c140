import type { InMemoryCacheConfig } from "@apollo/client";

/** How the page's cache is set up; benchmarks build their caches from the same settings. */
export const cacheOptions: InMemoryCacheConfig = { resultCaching: true, typePolicies: {} };
