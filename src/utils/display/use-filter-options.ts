import { useQuery } from "@apollo/client/react";
import { useCallback, useMemo } from "react";
import { useTranslation } from "react-i18next";

import { GET_USER, GET_USERS } from "../../js/queries/accounts";
import { GET_PROJECTS } from "../../js/queries/projects";
import { GET_TAGS } from "../../js/queries/tags";
import { useParams } from "../../routes/use-route-params";
import { useDisplay, type DisplayKind } from "./display-settings";
import {
  filterChoices,
  filterLabel,
  subChoices,
  type FilterChoice,
  type FilterContext,
} from "./filter-options";

/**
 * The filter choices of a list and their labels, made from what the cache already holds (or
 * loads once): the signed-in user, the members of the current project, its lists and tags, and
 * the user's projects.
 */
export function useFilterOptions({ type }: { type: DisplayKind }) {
  const { t } = useTranslation();
  const { project, category } = useParams();
  const { filters } = useDisplay({ type, projectId: project, category });

  const { data: userData } = useQuery(GET_USER, {
    fetchPolicy: "cache-first",
  });
  const { data: membersData } = useQuery(GET_USERS, {
    variables: { project },
    fetchPolicy: "cache-first",
    skip: type === "doc",
  });
  const { data: tagsData } = useQuery(GET_TAGS, {
    variables: { project },
    fetchPolicy: "cache-first",
    skip: type !== "task" || !project,
  });
  const { data: projectsData } = useQuery(GET_PROJECTS, {
    fetchPolicy: "cache-first",
    skip: type !== "doc",
  });

  const context = useMemo<FilterContext>(() => {
    const tags = tagsData?.getTags ?? [];
    return {
      currentUserId: userData?.getUser?.id,
      members: membersData?.getUsers ?? [],
      lists: tags.filter((tag) => tag.isSprint),
      tags: tags.filter((tag) => !tag.isSprint),
      projects: projectsData?.getProjects ?? [],
    };
  }, [userData, membersData, tagsData, projectsData]);

  const choices = useMemo(() => filterChoices(type, context, t), [type, context, t]);
  const getFilterText = useCallback(
    (key: string) => filterLabel(type, key, context, t),
    [type, context, t],
  );
  const getFilterOptions = useCallback(
    (choice: string): FilterChoice[] => subChoices(type, choice, choices),
    [type, choices],
  );
  const getSelectedFilter = useCallback(
    () => getFilterText(filters.filter),
    [getFilterText, filters.filter],
  );

  return { ...choices, getFilterOptions, getSelectedFilter, getFilterText };
}
