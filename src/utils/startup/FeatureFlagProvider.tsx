import { createContext, useContext, type ReactNode } from "react";
import type { FeatureFlagClient } from "./feature-flags";
import { useStatsigClient } from "./use-statsig-client";

const FeatureFlagContext = createContext<FeatureFlagClient | null>(null);

/** Renders its children once the feature-flag client exists, the fallback until then. */
export function FeatureFlagProvider({
  children,
  fallback,
}: {
  children: ReactNode;
  fallback: ReactNode;
}) {
  const client = useStatsigClient();
  if (!client) return fallback;
  return <FeatureFlagContext.Provider value={client}>{children}</FeatureFlagContext.Provider>;
}

/** Whether the named gate is open for the current user; closed outside the provider. */
export function useFeatureGate(name: string): boolean {
  return useContext(FeatureFlagContext)?.checkGate(name) ?? false;
}
