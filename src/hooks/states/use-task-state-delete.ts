import { useApolloClient, useMutation } from "@apollo/client/react";
import { createElement, useCallback } from "react";
import { useTranslation } from "react-i18next";
import { dispatchToast, useDialog } from "~/tindral";

import { DELETE_STATE, GET_STATES_PROJECT } from "../../js/queries/states";
import { stateColor, stateIconImage, type StateType } from "../../js/types";
import { useParams } from "../../routes/use-route-params";
import { removeStateFromCache } from "../../utils/cache-utils";

/** Deletes board columns; a project keeps at least one. */
export function useTaskStateDelete() {
  const { t } = useTranslation();
  const client = useApolloClient();
  const { openDialog } = useDialog();
  const { project } = useParams();
  const [remove] = useMutation(DELETE_STATE);

  const removeState = useCallback(
    async (stateId: string) => {
      const states = project
        ? client.cache.readQuery({ query: GET_STATES_PROJECT, variables: { project } })
            ?.getStatesProject
        : null;
      if ((states?.length ?? 0) < 2) {
        dispatchToast({
          variant: "warning",
          title: t("board.toasts.last_state_title"),
          description: t("board.toasts.last_state_description"),
        });
        return null;
      }
      return remove({
        variables: { state: stateId },
        update: (cache, { data }) => {
          if (data?.deleteState) removeStateFromCache(cache, data.deleteState.id);
        },
      });
    },
    [client, project, remove, t],
  );

  const handleDeleteState = useCallback(
    (state: Pick<StateType, "id" | "icon" | "value">) => {
      const icon = state.icon && state.icon >= 1 && state.icon <= 12 ? state.icon : 1;
      openDialog({
        image: createElement(
          "span",
          { className: "board-state-picture", style: { background: stateColor(state.icon) } },
          createElement("img", { src: stateIconImage(icon), alt: "" }),
        ),
        title: state.value ?? "",
        body: t("board.delete_confirm", { name: t("board.state") }),
        secondary: { text: t("board.cancel") },
        primary: { text: t("board.delete"), onClick: () => void removeState(state.id) },
      });
    },
    [openDialog, removeState, t],
  );

  return { removeState, handleDeleteState };
}
