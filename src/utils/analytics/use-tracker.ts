import { useMemo } from "react";
import { readOutsideServicesConfig } from "../startup/config/outside-services";
import { getAnalyticsClient } from "./analytics-client";
import { setAnalyticsTeam, setAnalyticsUser } from "./identity";
import {
  buildTeamRecord,
  buildUserRecord,
  readBrowserFacts,
  type AnalyticsTeam,
  type AnalyticsUser,
} from "./statsig-user";
import { track } from "./track";

/** Gives `track`, and the identity hand-over to the feature-flag service. */
export function useTracker() {
  return useMemo(() => ({ track, updateUser, updateTeam }), []);
}

/** The current user (an empty one at sign-out). */
export function updateUser(user: AnalyticsUser | null): void {
  setAnalyticsUser(user);
  const { appVersion } = readOutsideServicesConfig();
  void getAnalyticsClient()?.updateUserAsync(buildUserRecord(user, readBrowserFacts(), appVersion));
}

export function updateTeam(
  team: AnalyticsTeam | null,
  teams: ReadonlyArray<AnalyticsTeam>,
  user: AnalyticsUser | null,
): void {
  setAnalyticsTeam(team);
  const { appVersion } = readOutsideServicesConfig();
  void getAnalyticsClient()?.updateUserAsync(
    buildTeamRecord(team, teams, user, readBrowserFacts(), appVersion),
  );
}
