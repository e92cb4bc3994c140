/**
 * Teams this page is creating or has created. Creating a team makes the user an active member
 * of another team, which the live team event would otherwise treat as "added elsewhere" and
 * leave the page for; the person asked to stay.
 */
let creating = 0;
const created = new Set<string>();

export const teamsCreatedHere = {
  /** Call before sending the creation; the answer's id may arrive after its live event. */
  begin(): void {
    creating += 1;
  },
  end(teamId?: string | null): void {
    creating = Math.max(0, creating - 1);
    if (teamId) created.add(teamId);
  },
  includes(teamId: string): boolean {
    return creating > 0 || created.has(teamId);
  },
  /** For tests. */
  reset(): void {
    creating = 0;
    created.clear();
  },
};
