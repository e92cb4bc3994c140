// Staged boot prefetch: fills the cache with the lists the first screens and the cache rules
// need, with exactly the variables the views use later.
import type { ApolloClient, DocumentNode } from "@apollo/client";

import {
  GET_AI_CONVERSATIONS,
  GET_EVENTS,
  GET_FILES,
  GET_FOLDERS,
  GET_NOTIFICATIONS,
  GET_PRIVATS,
  GET_PROJECTS,
  GET_STATES_PROJECT,
  GET_TAGS,
  GET_TASKS,
  GET_TEAM,
  GET_TEAMS,
  GET_USER,
  GET_USERS,
  GET_VIDEOCALLS,
  GET_WALLS,
} from "../../js/queries";
import { getCookie } from "../helpers/cookies";

const PROJECT_SEGMENT = /^[0-9a-f]{24}$/i;
export const LATER_STAGE_DELAY_MS = 100;

/** The project of a workspace page: a first path segment of exactly 24 hexadecimal digits. */
export function projectOfPath(pathname: string): string | null {
  const first = pathname.split("/").filter(Boolean)[0] ?? "";
  return PROJECT_SEGMENT.test(first) ? first : null;
}

type PrefetchOptions = { pathname?: string; cookies?: string };

export async function prefetchInitialData(
  client: ApolloClient,
  { pathname = window.location.pathname, cookies = document.cookie }: PrefetchOptions = {},
): Promise<boolean> {
  if (getCookie("user", cookies) === undefined) return false;
  if (pathname.includes("meetingroom") || pathname.includes("doceditor")) return false;
  const project = projectOfPath(pathname);
  const byProject = project ? { project } : {};
  const query = (document: DocumentNode, variables: Record<string, unknown> = {}) =>
    client.query({ query: document, variables });
  const inBackground = (document: DocumentNode, variables?: Record<string, unknown>) => {
    query(document, variables).catch(() => {
      // A list that failed stays uncached; its view asks the service itself.
    });
  };

  try {
    await query(GET_USER);
    const [team] = await Promise.allSettled([
      query(GET_TEAM),
      query(GET_USERS),
      query(GET_PROJECTS),
      query(GET_PRIVATS),
      query(GET_AI_CONVERSATIONS),
      query(GET_TASKS, byProject),
      query(GET_FILES, byProject),
    ]);
    if (team.status === "rejected") return false;

    setTimeout(() => {
      inBackground(GET_NOTIFICATIONS, { first: 20 });
      inBackground(GET_EVENTS);
      inBackground(GET_VIDEOCALLS);
      inBackground(GET_TEAMS);
    }, 0);

    if (project) {
      setTimeout(() => {
        inBackground(GET_TASKS);
        inBackground(GET_FILES);
        for (const document of [
          GET_USERS,
          GET_FOLDERS,
          GET_WALLS,
          GET_TAGS,
          GET_FILES,
          GET_STATES_PROJECT,
        ]) {
          inBackground(document, { project });
        }
      }, LATER_STAGE_DELAY_MS);
    }
    return true;
  } catch (error) {
    console.error("Failed to prefetch critical data:", error);
    return false;
  }
}
