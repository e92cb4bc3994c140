// Team and member rules: the teams list, the current team and the team's members.

import type { Team, User } from "../../../js/types";
import {
  type CacheLike,
  idOf,
  indexOfId,
  modifyEntity,
  modifyListVariants,
  referenceTo,
  replaceOrInsert,
  toCache,
  withoutId,
} from "../cache-core";
import { type AnyRecord, type Loose, upsertIntoLists } from "./shared";

function listHolds(list: unknown, userId: string): boolean {
  return Array.isArray(list) && list.some((entry) => idOf(entry) === userId);
}

export function updateTeamCache(
  target: CacheLike,
  team: Loose<Team>,
  currentUserId?: string | null,
): void {
  try {
    const cache = toCache(target);
    if (team?.id) modifyEntity(cache, "Team", team as AnyRecord);
    if (!team?.id) return;
    const id = String(team.id);
    let known = false;
    let member = false;
    let active = false;
    if (currentUserId) {
      if (Array.isArray(team.users)) {
        known = true;
        active = listHolds(team.users, currentUserId);
        member = active;
      }
      if (!active && Array.isArray(team.invited)) {
        known = true;
        member = listHolds(team.invited, currentUserId);
      }
    }
    modifyListVariants(cache, "getTeams", (list, _args, tools) => {
      if (known && !member) {
        return indexOfId(list, id, tools.readField) === -1
          ? list
          : withoutId(list, id, tools.readField);
      }
      const ref = referenceTo(tools.toReference, "Team", id);
      if (!ref) return list;
      if (known) return replaceOrInsert(list, ref, id, tools.readField, "end");
      return indexOfId(list, id, tools.readField) === -1
        ? list
        : replaceOrInsert(list, ref, id, tools.readField, "end");
    });
    if (known && active) {
      cache.modify({
        fields: {
          getTeam: (value: unknown, { toReference }) =>
            referenceTo(toReference, "Team", id) ?? value,
        },
      });
    }
  } catch (error) {
    console.error("Error updating team cache:", error);
  }
}

export function updateUserCache(target: CacheLike, user: Loose<User>): void {
  try {
    if (!user?.id) return;
    const cache = toCache(target);
    upsertIntoLists(cache, "getUsers", "User", user as AnyRecord);
  } catch (error) {
    console.error("Error updating user cache:", error);
  }
}
