import { runWhenIdle } from "../startup/run-when-idle";
import { getAnalyticsClient } from "./analytics-client";
import type { EventName } from "./event-names";

export type EventProperties = Record<string, unknown>;

export interface TrackedEvent {
  name: EventName;
  properties: EventProperties;
}

/** Property names whose values never go to analytics, at any depth. */
const SECRET_KEY = /^pass$|password|passwd|token|secret|authorization|cookie/i;

/** How many recent events the in-page list keeps. */
const RECORDED_LIMIT = 500;

declare global {
  interface Window {
    /** The page's recent product events, newest last; read by tests. */
    __trackedEvents?: TrackedEvent[];
  }
}

export interface TrackerDeps {
  isDevelopment: boolean;
  currentPath: () => string;
  send: (name: EventName, metadata: Record<string, string>) => void;
  schedule: (work: () => void) => void;
  debug: (...values: unknown[]) => void;
}

/** The recorded events of this page. */
export function getTrackedEvents(): readonly TrackedEvent[] {
  return window.__trackedEvents ?? [];
}

export function clearTrackedEvents(): void {
  window.__trackedEvents = [];
}

export function createTrack(deps: TrackerDeps) {
  return function track(name: EventName, properties: EventProperties = {}): void {
    const withPath = withoutSecrets({ path: deps.currentPath(), ...properties }) as EventProperties;
    record({ name, properties: withPath });
    if (deps.isDevelopment) {
      deps.debug(`[Analytics] ${name}`, withPath);
      return;
    }
    // Sent when the page is idle, so bursts of events never hold up rendering.
    deps.schedule(() => deps.send(name, asText(withPath)));
  };
}

/** Sends a product event with the current path; the caller's properties win over the path. */
export const track = createTrack({
  isDevelopment: import.meta.env.DEV,
  currentPath: () => window.location.pathname,
  send: (name, metadata) => getAnalyticsClient()?.logEvent(name, metadata),
  schedule: (work) => void runWhenIdle(work, 1000),
  debug: (...values) => console.debug(...values),
});

function record(event: TrackedEvent) {
  const list = (window.__trackedEvents ??= []);
  list.push(event);
  if (list.length > RECORDED_LIMIT) list.splice(0, list.length - RECORDED_LIMIT);
}

export function withoutSecrets(value: unknown): unknown {
  if (Array.isArray(value)) return value.map(withoutSecrets);
  if (typeof value !== "object" || value === null) return value;
  return Object.fromEntries(
    Object.entries(value)
      .filter(([key]) => !SECRET_KEY.test(key))
      .map(([key, inner]) => [key, withoutSecrets(inner)]),
  );
}

function asText(properties: EventProperties): Record<string, string> {
  return Object.fromEntries(
    Object.entries(properties).map(([key, value]) => [
      key,
      typeof value === "object" && value !== null ? JSON.stringify(value) : String(value),
    ]),
  );
}
