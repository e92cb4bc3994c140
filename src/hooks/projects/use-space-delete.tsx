import { useApolloClient } from "@apollo/client/react";
import { useCallback } from "react";
import { useTranslation } from "react-i18next";
import { useNavigate } from "react-router";
import { useDialog } from "~/tindral";

import { useDashboardStore } from "../../components/stores";
import { SpaceMark } from "../../components/Dashboard/Spaces/SpaceMark";
import { DEL_PROJECT } from "../../js/queries/projects";
import type { Project } from "../../js/types";
import { EventNames, track } from "../../utils/analytics";
import { mutateRecord, removeProjectFromCache } from "../../utils/cache-utils";
import { delProject } from "../../utils/optimistic";
import { useSpaceData } from "./use-space-data";

/** Where someone who left `leftId` goes: the first other space of the list, else home. */
export function pathAfterLeaving(spaces: readonly Pick<Project, "id">[], leftId: string): string {
  const next = spaces.find((space) => space.id !== leftId);
  return next ? `/${next.id}` : "/";
}

/**
 * Leaving a space ("DelProject": the service deletes it only when the last member leaves). The
 * space leaves the cached list at once and comes back if the service refuses.
 */
export function useSpaceDelete() {
  const { t } = useTranslation();
  const client = useApolloClient();
  const navigate = useNavigate();
  const { openDialog } = useDialog();
  const setModal = useDashboardStore((state) => state.setModal);
  const { spaces } = useSpaceData();

  const deleteProject = useCallback(
    async (projectId: string) => {
      const variables = { project: projectId };
      const answer = await mutateRecord(client, DEL_PROJECT, {
        variables,
        optimistic: delProject(variables),
        rule: (cache, project) => removeProjectFromCache(cache, project.id),
      });
      if (answer) track(EventNames.SPACE_DELETED, { spaceId: projectId });
      return answer;
    },
    [client],
  );

  const leave = useCallback(
    (project: Pick<Project, "id">) => {
      setModal();
      // The list as it was before the removal decides where to go.
      navigate(pathAfterLeaving(spaces, project.id));
      return deleteProject(project.id).catch((error: unknown) =>
        console.error("[Spaces] Leaving the space failed:", error),
      );
    },
    [deleteProject, navigate, setModal, spaces],
  );

  const handleDelete = useCallback(
    (project: Project) =>
      openDialog({
        image: <SpaceMark project={{ ...project, isPersonal: false }} size="large" />,
        title: project.name ?? "",
        body: t("spaces.leave_question", { name: t("spaces.space") }),
        secondary: { text: t("spaces.cancel") },
        primary: { text: t("spaces.leave"), variant: "cancel", onClick: () => void leave(project) },
      }),
    [leave, openDialog, t],
  );

  return { deleteProject, leave, handleDelete };
}
