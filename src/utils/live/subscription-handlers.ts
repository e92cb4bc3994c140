// What each live event does: the cache rule that folds it in, then its side effects. Kept apart
// from the hooks so they run against a cache without a socket.
import type { ApolloCache } from "@apollo/client";

import type { Message, Privat, Project, Task, Team } from "../../js/types";
import {
  updateMessageCache,
  updatePrivatCache,
  updateSpaceCache,
  updateTaskCache,
  updateTeamCache,
} from "../cache-utils";
import { findItemInCache } from "../cache-utils/find-utils";
import { sortProjects } from "../helpers/sorting";
import { projectOfPath } from "../startup/prefetch-initial-data";

export interface SubscriptionEffects {
  /** The message sound; played at once, background pages throttle animation frames. */
  playMessageSound: () => void;
  showMessageToast: (message: Message) => void;
  /** Recompute the unread total for the page icon and title. */
  refreshUnreadCount: () => void;
  navigate: (path: string) => void;
  /** Leave the page for another team's address (the user became an active member there). */
  leaveForTeam: (team: Team) => void;
}

export interface SubscriptionContext {
  currentUserId?: string | null;
  currentTeamId?: string | null;
  pathname: string;
  /** Teams this page created: joining them is no reason to leave the page. */
  createdHere?: (teamId: string) => boolean;
}

const idOf = (value: unknown): string | null =>
  typeof value === "string"
    ? value
    : value && typeof value === "object"
      ? (((value as { id?: string }).id as string) ?? null)
      : null;

export function handleMessageEvent(
  cache: ApolloCache,
  message: Message | null | undefined,
  { currentUserId }: SubscriptionContext,
  effects: SubscriptionEffects,
): void {
  if (!message?.author) return;
  updateMessageCache(cache, message, null, currentUserId);
  if (message.type === "Activity" || idOf(message.author) === currentUserId) return;
  effects.playMessageSound();
  effects.showMessageToast(message);
  effects.refreshUnreadCount();
}

export function handlePrivatEvent(
  cache: ApolloCache,
  privat: Privat | null | undefined,
  effects: SubscriptionEffects,
): void {
  if (!privat) return;
  if (!privat.id || !privat.name) {
    console.warn("[SUB_PRIVAT] Received malformed data, skipping cache update:", privat);
    return;
  }
  updatePrivatCache(cache, privat);
  effects.refreshUnreadCount();
}

function userProjects(cache: ApolloCache, userId: string): Project[] {
  const root = (cache.extract() as Record<string, Record<string, unknown> | undefined>).ROOT_QUERY;
  const refs = (root?.getProjects ?? []) as { __ref?: string }[];
  return refs
    .map((ref) =>
      ref.__ref
        ? findItemInCache<Project>(cache, ref.__ref.split(":").slice(1).join(":"), "Project")
        : null,
    )
    .filter((p): p is Project => !!p && (p.users ?? []).some((u) => idOf(u) === userId))
    .sort((a, b) => sortProjects(a as never, b as never));
}

export function handleProjectEvent(
  cache: ApolloCache,
  project: Project | null | undefined,
  context: SubscriptionContext,
  effects: SubscriptionEffects,
): void {
  if (!project) return;
  updateSpaceCache(cache, project);
  const { currentUserId, pathname } = context;
  const removed =
    !!currentUserId &&
    Array.isArray(project.users) &&
    !project.users.some((u) => idOf(u) === currentUserId);
  if (removed && projectOfPath(pathname) === project.id) {
    const first = userProjects(cache, currentUserId).find((p) => p.id !== project.id);
    if (first) {
      const category = pathname.split("/").filter(Boolean)[1];
      effects.navigate(`/${first.id}${category ? `/${category}` : ""}`);
    }
  }
  effects.refreshUnreadCount();
}

export function handleTaskEvent(
  cache: ApolloCache,
  task: Task | null | undefined,
  effects: SubscriptionEffects,
): void {
  if (!task) return;
  updateTaskCache(cache, task);
  effects.refreshUnreadCount();
}

export function handleTeamEvent(
  cache: ApolloCache,
  team: Team | null | undefined,
  { currentUserId, currentTeamId, createdHere }: SubscriptionContext,
  effects: SubscriptionEffects,
): void {
  if (!team) return;
  // A team this page created joins the list only: the current team stays fixed within a page.
  if (team.id !== currentTeamId && createdHere?.(team.id)) {
    updateTeamCache(cache, { ...team, users: undefined }, currentUserId);
    return;
  }
  updateTeamCache(cache, team, currentUserId);
  const activeHere = !!currentUserId && (team.users ?? []).some((u) => idOf(u) === currentUserId);
  if (team.id !== currentTeamId && activeHere) effects.leaveForTeam(team);
}

/** Plain text of a message body: the text of its blocks, or the body itself when it is not JSON. */
export function messagePlainText(body: string | null | undefined): string {
  if (!body) return "";
  try {
    const blocks: unknown = JSON.parse(body);
    if (!Array.isArray(blocks)) return body;
    const lines: string[] = [];
    const walk = (nodes: unknown[]) => {
      for (const node of nodes) {
        if (!node || typeof node !== "object") continue;
        const { content, children } = node as { content?: unknown; children?: unknown };
        if (Array.isArray(content)) {
          lines.push(
            content
              .map((part) =>
                part && typeof part === "object" && "text" in part
                  ? String((part as { text: unknown }).text)
                  : "",
              )
              .join(""),
          );
        } else if (typeof content === "string") lines.push(content);
        if (Array.isArray(children)) walk(children);
      }
    };
    walk(blocks);
    return lines.filter(Boolean).join("\n");
  } catch {
    return body;
  }
}
