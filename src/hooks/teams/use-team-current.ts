import type { WatchQueryFetchPolicy } from "@apollo/client";
import { useQuery } from "@apollo/client/react";
import { useMemo } from "react";

import { GET_TEAM } from "../../js/queries/teams";
import type { Team, User } from "../../js/types";
import { useUsers } from "../users/use-users";

export interface TeamData {
  getTeam: Team | null;
}

/** A team whose members are full user records. */
export type EnrichedTeam = Omit<Team, "invited"> & { invited: User[] };

/**
 * Each member of the team merged with the service's record of the same id, so views get full
 * member records (names, pictures, e-mail) whatever the team's own selection holds.
 */
export function enrichMembers(team: Team, users: readonly User[]): User[] {
  const byId = new Map(users.map((user) => [user.id, user]));
  return (team.invited ?? []).map((member) => {
    const record: User = typeof member === "string" ? { id: member } : member;
    return { ...record, ...byId.get(record.id) };
  });
}

interface TeamCurrentOptions {
  fetchPolicy?: WatchQueryFetchPolicy;
  skip?: boolean;
}

/** The current team with its members enriched from the team's user list. */
export function useTeamCurrent({
  fetchPolicy = "cache-first",
  skip = false,
}: TeamCurrentOptions = {}) {
  const { data, loading, error } = useQuery(GET_TEAM, { fetchPolicy, skip });
  const { users: teamUsers, loadingUsers } = useUsers({ fetchPolicy, skip });
  const rawTeam = data?.getTeam ?? null;

  const team = useMemo<EnrichedTeam | null>(
    () => (rawTeam ? { ...rawTeam, invited: enrichMembers(rawTeam, teamUsers) } : null),
    [rawTeam, teamUsers],
  );
  return {
    team,
    users: team?.invited ?? [],
    loading: loading || loadingUsers,
    error,
  };
}
