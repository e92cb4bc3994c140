import { useMutation } from "@apollo/client/react";
import { useCallback } from "react";
import { useTranslation } from "react-i18next";
import { useDialog } from "~/tindral";

import { CREATE_STATE } from "../../js/queries/states";
import type { StateType } from "../../js/types";
import { useParams } from "../../routes/use-route-params";
import { nextStatePosition, writeProjectStates } from "./state-cache";

/** Creates board columns; the new state joins the cached list when the service answers. */
export function useTaskStateCreate() {
  const { t } = useTranslation();
  const { openDialog } = useDialog();
  const { project } = useParams();
  const [create] = useMutation(CREATE_STATE);

  const createState = useCallback(
    async (projectId: string, value: string, position = 1) =>
      create({
        variables: { project: projectId, value, position },
        update: (cache, { data }) => {
          const state = data?.createState;
          if (state) writeProjectStates(cache, projectId, (states) => [...states, state]);
        },
      }),
    [create],
  );

  const addSection = useCallback(
    (states: readonly StateType[]) => {
      if (!project) return;
      openDialog({
        variant: "creation",
        title: t("board.new_section"),
        description: t("board.new_section"),
        secondary: { text: t("board.discard") },
        primary: {
          text: t("board.create"),
          variant: "primary",
          onClick: (value) => void createState(project, value, nextStatePosition(states)),
        },
      });
    },
    [project, openDialog, t, createState],
  );

  return { createState, addSection };
}
