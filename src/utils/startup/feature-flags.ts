import type { FeatureFlagUser } from "../analytics/statsig-user";
import { readOutsideServicesConfig, type OutsideServicesConfig } from "./config/outside-services";
import { rrwebReplayOptions } from "./replay-privacy";

/** What the client asks of the feature-flag and product-event service. */
export interface FeatureFlagClient {
  checkGate(name: string): boolean;
  logEvent(name: string, metadata: Record<string, string>): void;
  updateUserAsync(user: FeatureFlagUser): Promise<unknown>;
}

export const ANONYMOUS_USER: FeatureFlagUser = { userID: "anonymous" };

/**
 * Stands in while no client key is configured: every gate is closed, events go nowhere, and the
 * last user record is kept so that it can be inspected.
 */
export class LocalFeatureFlagClient implements FeatureFlagClient {
  user: FeatureFlagUser = ANONYMOUS_USER;

  checkGate(): boolean {
    return false;
  }

  logEvent(): void {}

  async updateUserAsync(user: FeatureFlagUser): Promise<void> {
    this.user = user;
  }
}

/**
 * Creates the page's client. With a key it loads the service's code; development builds then
 * prevent all its network traffic and run no plugins.
 */
export async function createFeatureFlagClient(
  config: OutsideServicesConfig = readOutsideServicesConfig(),
): Promise<FeatureFlagClient> {
  if (!config.statsigClientKey) return new LocalFeatureFlagClient();
  const [{ StatsigClient }, plugins] = await Promise.all([
    import("@statsig/js-client"),
    config.isDevelopment ? Promise.resolve([]) : loadPlugins(),
  ]);
  const client = new StatsigClient(config.statsigClientKey, ANONYMOUS_USER, {
    plugins,
    networkConfig: { preventAllNetworkTraffic: config.isDevelopment },
  });
  await client.initializeAsync();
  return {
    checkGate: (name) => client.checkGate(name),
    logEvent: (name, metadata) => client.logEvent(name, undefined, metadata),
    updateUserAsync: (user) => client.updateUserAsync(user),
  };
}

async function loadPlugins() {
  const [{ StatsigAutoCapturePlugin }, { StatsigSessionReplayPlugin }] = await Promise.all([
    import("@statsig/web-analytics"),
    import("@statsig/session-replay"),
  ]);
  return [
    new StatsigAutoCapturePlugin(),
    new StatsigSessionReplayPlugin({ rrwebConfig: rrwebReplayOptions() }),
  ];
}

let pageClient: Promise<FeatureFlagClient> | null = null;

/** The page's one client, created on first use. */
export function getFeatureFlagClient(): Promise<FeatureFlagClient> {
  pageClient ??= createFeatureFlagClient();
  return pageClient;
}
