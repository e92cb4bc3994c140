import type { Team } from "../../../../../js/types";

/** The "General" page's working copy of the team. */
export interface TeamCopy {
  name: string;
  url: string;
  logo: string;
  brainMention: boolean;
}

export function teamCopyOf(team: Pick<Team, "name" | "url" | "logo" | "brainMention">): TeamCopy {
  return {
    name: team.name ?? "",
    url: team.url ?? "",
    logo: team.logo ?? "",
    brainMention: team.brainMention ?? false,
  };
}

/**
 * A typed team address as a host label: lower case, each run of white space one "-", and
 * nothing but "a" to "z", digits and "-" kept.
 */
export function cleanTeamAddress(typed: string): string {
  return typed
    .toLowerCase()
    .replace(/\s+/g, "-")
    .replace(/[^a-z0-9-]/g, "");
}

/** "Update" has something to send once the name, the address or the logo differs from the team's. */
export function hasTeamChanges(
  copy: Pick<TeamCopy, "name" | "url" | "logo">,
  team: Pick<Team, "name" | "url" | "logo">,
): boolean {
  return (
    copy.name !== (team.name ?? "") ||
    copy.url !== (team.url ?? "") ||
    copy.logo !== (team.logo ?? "")
  );
}
