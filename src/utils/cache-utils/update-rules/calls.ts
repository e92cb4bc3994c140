// Call and code-hosting installation rules.

import type { GithubInstallation, Videocall } from "../../../js/types";
import { type CacheLike, toCache } from "../cache-core";
import { type AnyRecord, type Loose, removeEverywhere, upsertIntoLists } from "./shared";

export function updateVideocallCache(target: CacheLike, call: Loose<Videocall>): void {
  try {
    if (!call?.id) return;
    const cache = toCache(target);
    const id = String(call.id);
    if (Array.isArray(call.users) && call.users.length === 0) {
      removeEverywhere(cache, "getVideocalls", "Videocall", id);
      return;
    }
    upsertIntoLists(cache, "getVideocalls", "Videocall", call as AnyRecord);
  } catch (error) {
    console.error("Error updating videocall cache:", error);
  }
}

export function updateGithubInstallationCache(
  target: CacheLike,
  installation: Loose<GithubInstallation>,
): void {
  try {
    if (!installation?.id) return;
    const cache = toCache(target);
    upsertIntoLists(
      cache,
      "getGithubInstallations",
      "GithubInstallation",
      installation as AnyRecord,
    );
  } catch (error) {
    console.error("Error updating GitHub installation cache:", error);
  }
}
