import { useEffect, useState } from "react";
import { setAnalyticsClient } from "../analytics/analytics-client";
import {
  getFeatureFlagClient,
  LocalFeatureFlagClient,
  type FeatureFlagClient,
} from "./feature-flags";

/** Starts the page's feature-flag client; null until it exists. */
export function useStatsigClient(): FeatureFlagClient | null {
  const [client, setClient] = useState<FeatureFlagClient | null>(null);
  useEffect(() => {
    let mounted = true;
    getFeatureFlagClient()
      .catch((error: unknown) => {
        // Flags are not worth a blank page: carry on with every gate closed.
        console.warn("[FeatureFlags] Failed to start, continuing without flags:", error);
        return new LocalFeatureFlagClient();
      })
      .then((started) => {
        setAnalyticsClient(started);
        if (mounted) setClient(started);
      });
    return () => {
      mounted = false;
    };
  }, []);
  return client;
}
