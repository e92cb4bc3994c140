import type { FeatureFlagClient } from "../startup/feature-flags";

// The feature-flag client also carries product events; it is set once it has started.
let client: FeatureFlagClient | null = null;

export function setAnalyticsClient(next: FeatureFlagClient | null): void {
  client = next;
}

export function getAnalyticsClient(): FeatureFlagClient | null {
  return client;
}
