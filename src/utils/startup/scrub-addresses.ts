import { withoutParams } from "../helpers/team-address";

/** Query parameters that carry one-time secrets and must never reach a monitoring service. */
const SECRET_PARAMS = ["token"];

function scrubAddress(address: unknown): unknown {
  if (typeof address !== "string" || !address.includes("token")) return address;
  try {
    return withoutParams(address, SECRET_PARAMS);
  } catch {
    return address;
  }
}

function scrubQueryString(query: unknown): unknown {
  if (typeof query !== "string") return query;
  const params = new URLSearchParams(query);
  for (const name of SECRET_PARAMS) params.delete(name);
  return params.toString();
}

interface ReportedRequest {
  url?: unknown;
  query_string?: unknown;
}

interface ReportedBreadcrumb {
  data?: Record<string, unknown>;
}

interface ReportedEvent {
  request?: ReportedRequest;
  transaction?: unknown;
  breadcrumbs?: ReportedBreadcrumb[];
}

/** Removes one-time tokens from a breadcrumb's addresses (navigations and requests). */
export function scrubBreadcrumb<T extends ReportedBreadcrumb>(breadcrumb: T): T {
  if (!breadcrumb.data) return breadcrumb;
  const data = { ...breadcrumb.data };
  for (const key of ["url", "from", "to"]) if (key in data) data[key] = scrubAddress(data[key]);
  return { ...breadcrumb, data };
}

/** Removes one-time tokens from every address an error or transaction report carries. */
export function scrubEvent<T extends ReportedEvent>(event: T): T {
  const scrubbed = { ...event };
  if (event.request) {
    scrubbed.request = {
      ...event.request,
      url: scrubAddress(event.request.url),
      query_string: scrubQueryString(event.request.query_string),
    };
  }
  if (event.transaction !== undefined) scrubbed.transaction = scrubAddress(event.transaction);
  if (event.breadcrumbs) scrubbed.breadcrumbs = event.breadcrumbs.map(scrubBreadcrumb);
  return scrubbed;
}
