// The analytics layer learns the current team once per distinct combination of teams and user
// in the page, however many views ask.
import type { Team } from "../../js/types";
import type { AnalyticsTeam, AnalyticsUser } from "./statsig-user";
import { updateTeam as sendAnalyticsTeam } from "./use-tracker";

let lastCombination: string | null = null;

/** The team the analytics layer reports: the current one when listed, else the first. */
export function analyticsTeamOf(teams: readonly Team[], currentTeamId: string | null | undefined) {
  return teams.find((team) => team.id === currentTeamId) ?? teams[0] ?? null;
}

/**
 * Hands the current team and the team list to analytics unless this very combination of team
 * ids and user id was handed over already. Returns whether it did.
 */
export function handTeamIdentity(
  teams: readonly Team[],
  currentTeamId: string | null | undefined,
  user: AnalyticsUser & { id: string },
  send: typeof sendAnalyticsTeam = sendAnalyticsTeam,
): boolean {
  const team = analyticsTeamOf(teams, currentTeamId);
  if (!team) return false;
  const combination = `${user.id}|${team.id}|${teams.map((entry) => entry.id).join(",")}`;
  if (combination === lastCombination) return false;
  lastCombination = combination;
  send(team as AnalyticsTeam, teams as AnalyticsTeam[], user);
  return true;
}

/** Forgets the last combination; for tests, which share one module between cases. */
export function resetTeamIdentityMemory(): void {
  lastCombination = null;
}
