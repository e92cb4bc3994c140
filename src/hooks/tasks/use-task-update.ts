import { useApolloClient } from "@apollo/client/react";
import { useCallback } from "react";
import { useTranslation } from "react-i18next";
import { useNavigate } from "react-router";
import { dispatchToast } from "~/tindral";

import { GET_TASKS, EDI_TASK } from "../../js/queries/tasks";
import type { EdiTaskMutationVariables } from "../../js/queries/generated/graphql";
import type { Project, Task } from "../../js/types";
import { useParams } from "../../routes/use-route-params";
import { EventNames, track } from "../../utils/analytics";
import {
  findItemInCache,
  findProjectInCache,
  findStateProjectInCache,
  findTaskInCache,
  findUserInCache,
  mutateRecord,
  updateEventCache,
  updateTaskCache,
  type CacheLike,
} from "../../utils/cache-utils";
import { ediTask } from "../../utils/optimistic";
import { useCurrentUser } from "../users/use-current-user";

type Loose = Record<string, unknown>;

/** The variables with their ids turned into the cached records the optimistic task shows. */
export function resolveEditInputs(cache: CacheLike, variables: Loose, cached: Task | null): Loose {
  const resolved: Loose = { ...variables };
  const byId = (ids: unknown) =>
    (Array.isArray(ids) ? ids : [])
      .map((id) => findUserInCache(cache, String(id)) ?? { __typename: "User", id: String(id) })
      .sort((a, b) => (a.id < b.id ? -1 : a.id > b.id ? 1 : 0));
  if (variables.users !== undefined) resolved.users = byId(variables.users);
  if (variables.followers !== undefined) resolved.followers = byId(variables.followers);
  if (typeof variables.stateProject === "string") {
    const state = findStateProjectInCache(cache, variables.stateProject);
    resolved.stateProject = state ?? variables.stateProject;
    const name = state?.value ?? null;
    // The service keeps the stored moment; the optimistic task only marks a fresh completion.
    resolved.completedAt = name === "Completed" ? new Date().toISOString() : null;
  } else {
    resolved.completedAt = cached?.completedAt ?? null;
  }
  if (typeof variables.project === "string") {
    resolved.project = findProjectInCache(cache, variables.project) ?? variables.project;
  }
  if (typeof variables.sprint === "string") {
    resolved.sprint = findItemInCache(cache, variables.sprint, "Tag") ?? variables.sprint;
  }
  resolved.tags = Array.isArray(variables.tags)
    ? variables.tags.map((id) => findItemInCache(cache, String(id), "Tag") ?? { id })
    : (cached?.tags ?? []);
  return resolved;
}

/** The project path of a task's link: "/" + project + "/" + category? + "?t=" + task. */
export function taskLink(projectId: string, category: string | undefined, taskId: string): string {
  return `/${projectId}/${category ? `${category}/` : ""}?t=${taskId}`;
}

/** Changes tasks (`EdiTask`, optimistic) and moves them between projects. */
export function useTaskUpdate() {
  const client = useApolloClient();
  const { t } = useTranslation();
  const navigate = useNavigate();
  const { category } = useParams();
  const { user } = useCurrentUser();
  const userId = user?.id;

  const updateTask = useCallback(
    async ({ variables }: { variables: EdiTaskMutationVariables }) => {
      const cached = findTaskInCache(client, variables.id);
      const optimistic = ediTask(resolveEditInputs(client, variables, cached), cached);
      const record = await mutateRecord(client, EDI_TASK, {
        variables,
        optimistic,
        rule: (cache, task) => {
          updateTaskCache(cache, task);
          updateEventCache(cache, task);
        },
      });
      track(EventNames.TASK_UPDATED, variables);
      return record;
    },
    [client],
  );

  const moveProject = useCallback(
    async (task: Task, project: Pick<Project, "id" | "name" | "isPersonal">) => {
      const oldProject = task.project?.id;
      const moved = {
        ...task,
        project: { __typename: "Project" as const, id: project.id, name: project.name ?? "" },
      };
      if (oldProject) {
        client.cache.updateQuery(
          { query: GET_TASKS, variables: { project: oldProject } },
          (data) =>
            data?.getTasks
              ? { getTasks: data.getTasks.filter((entry) => entry.id !== task.id) }
              : data,
        );
      }
      client.cache.updateQuery({ query: GET_TASKS, variables: { project: project.id } }, (data) =>
        data?.getTasks ? { getTasks: [...data.getTasks, moved] } : data,
      );
      const variables: EdiTaskMutationVariables = { id: task.id, project: project.id };
      if (project.isPersonal && userId) variables.users = [userId];
      const record = await updateTask({ variables });
      dispatchToast({
        variant: "success",
        title: t("board.toasts.moved_title"),
        description: t("board.toasts.moved_description", { name: project.name ?? "" }),
        action: {
          text: t("board.toasts.open"),
          onClick: () => navigate(taskLink(project.id, category, task.id)),
        },
      });
      return record;
    },
    [client, updateTask, userId, t, navigate, category],
  );

  return { updateTask, ediTask: updateTask, moveProject };
}
