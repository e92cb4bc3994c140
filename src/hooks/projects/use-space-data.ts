import { useQuery } from "@apollo/client/react";
import { useMemo } from "react";

import { GET_PROJECTS } from "../../js/queries/projects";
import type { Project, User } from "../../js/types";
import { sortProjects } from "../../utils/helpers/sorting";
import { useCurrentUser } from "../users/use-current-user";
import { useUsers } from "../users/use-users";

interface SpaceDataOptions {
  /** The space to pick out of the list as `space`. */
  projectId?: string;
  /** Asks nothing and answers empty. */
  skip?: boolean;
}

const NO_SPACES: Project[] = [];

/**
 * The spaces the user belongs to, in navigation order, with each member completed from the
 * team's member records (whose fields win: they follow live member changes).
 */
export function userSpaces(
  projects: readonly Project[],
  userId: string | undefined,
  members: readonly User[],
): Project[] {
  if (!userId) return NO_SPACES;
  const byId = new Map(members.map((member) => [member.id, member]));
  return projects
    .filter((project) => (project.users ?? []).some((member) => member.id === userId))
    .map((project) => ({
      ...project,
      users: (project.users ?? []).map((member) => ({ ...member, ...byId.get(member.id) })),
    }))
    .sort((a, b) => sortProjects(a, b));
}

/** The user's spaces (`GetProjects`, cache first), the one named by `projectId`, the personal one. */
export function useSpaceData({ projectId, skip = false }: SpaceDataOptions = {}) {
  const { data, loading } = useQuery(GET_PROJECTS, { fetchPolicy: "cache-first", skip });
  const { user } = useCurrentUser();
  const { users: members } = useUsers({ skip });
  const projects = data?.getProjects;
  const userId = user?.id;

  const spaces = useMemo(
    () => (skip || !projects ? NO_SPACES : userSpaces(projects, userId, members)),
    [skip, projects, userId, members],
  );
  const space = projectId ? spaces.find((entry) => entry.id === projectId) : undefined;
  const personalSpace = spaces.find((entry) => entry.isPersonal);
  return { spaces, space, personalSpace, loading: !skip && (loading || !userId) };
}
