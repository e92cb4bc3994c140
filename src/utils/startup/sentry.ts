import { readOutsideServicesConfig, type OutsideServicesConfig } from "./config/outside-services";
import { sentryReplayOptions } from "./replay-privacy";
import { scrubBreadcrumb, scrubEvent } from "./scrub-addresses";

type SentryModule = typeof import("@sentry/react");

let sentry: Promise<SentryModule> | null = null;

/**
 * Starts error monitoring: only in production builds with a project address configured. Without
 * one the monitoring code is never loaded and nothing is sent.
 */
export function initializeSentry(config: OutsideServicesConfig = readOutsideServicesConfig()) {
  if (sentry || config.isDevelopment || !config.sentryDsn) return false;
  sentry = import("@sentry/react").then((Sentry) => {
    Sentry.init({
      dsn: config.sentryDsn,
      release: config.appVersion,
      integrations: [
        Sentry.browserTracingIntegration(),
        Sentry.replayIntegration(sentryReplayOptions()),
      ],
      tracesSampleRate: 0.1,
      replaysSessionSampleRate: 0.1,
      replaysOnErrorSampleRate: 1.0,
      // Verification and reset links carry one-time tokens in their addresses.
      beforeSend: (event) => scrubEvent(event),
      beforeSendTransaction: (event) => scrubEvent(event),
      beforeBreadcrumb: (breadcrumb) => scrubBreadcrumb(breadcrumb),
    });
    return Sentry;
  });
  return true;
}

export function isMonitoringEnabled(): boolean {
  return sentry !== null;
}

/** Reports an error; resolves to the report's id, or nothing while monitoring is off. */
export async function captureError(
  error: unknown,
  componentStack?: string | null,
): Promise<string | undefined> {
  if (!sentry) return undefined;
  const Sentry = await sentry;
  return Sentry.captureException(error, {
    contexts: componentStack ? { react: { componentStack } } : undefined,
  });
}

export interface ErrorReport {
  eventId: string;
  name: string;
  email: string;
  message: string;
}

/** Sends the user's account of an error, attached to the error's report. */
export async function sendErrorReport(report: ErrorReport): Promise<boolean> {
  if (!sentry) return false;
  const Sentry = await sentry;
  Sentry.captureFeedback({
    associatedEventId: report.eventId,
    name: report.name,
    email: report.email,
    message: report.message,
  });
  return true;
}
