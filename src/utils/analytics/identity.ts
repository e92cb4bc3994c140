import type { AnalyticsTeam, AnalyticsUser } from "./statsig-user";

// Who analytics speaks about: handed over once the current user and team are known.
let currentUser: AnalyticsUser | null = null;
let currentTeam: AnalyticsTeam | null = null;

export function setAnalyticsUser(user: AnalyticsUser | null): void {
  currentUser = user?.id ? user : null;
}

export function setAnalyticsTeam(team: AnalyticsTeam | null): void {
  currentTeam = team;
}

export function getAnalyticsUser(): AnalyticsUser | null {
  return currentUser;
}

export function getAnalyticsTeam(): AnalyticsTeam | null {
  return currentTeam;
}
