import { useQuery } from "@apollo/client/react";
import { useTranslation } from "react-i18next";
import { DropdownMenu, dispatchToast } from "~/tindral";

import { GET_STATES_PROJECT } from "../../../../js/queries/states";
import { stateColor, type StateType, type Task } from "../../../../js/types";
import { isCompletedState } from "../../../../utils/board/build-columns";
import { StateIcon } from "./StateIcon";

/** The grey of a task without a project or state. */
export const NO_STATE_COLOUR = "rgb(213, 225, 228)";

/** The state after the current one in column order, wrapping; the first for none. */
export function nextState(states: readonly StateType[], currentId: string | undefined) {
  if (!states.length) return null;
  const index = states.findIndex((state) => state.id === currentId);
  return states[(index + 1) % states.length];
}

/** The first completed state, else the last state. */
export function completionState(states: readonly StateType[]) {
  return states.find((state) => isCompletedState(state)) ?? states[states.length - 1] ?? null;
}

export interface StateDropdownProps {
  task: Task;
  onChange: (stateId: string) => void;
}

/** The menu's content, built only while it is open: the states of the task's project. */
function StateChoices({ task, onChange }: StateDropdownProps) {
  const { data } = useQuery(GET_STATES_PROJECT, {
    variables: { project: task.project?.id },
    fetchPolicy: "cache-first",
  });
  const current = task.stateProject?.id;
  return (data?.getStatesProject ?? []).map((state) => (
    <DropdownMenu.Item
      key={state.id}
      onSelect={() => onChange(state.id)}
      data-current={state.id === current || undefined}
      className="state-dropdown__item"
    >
      <StateIcon icon={state.icon} size="xsmall" />
      {state.value}
    </DropdownMenu.Item>
  ));
}

/** The state chooser of a list row: a square in the state's colour that opens the states. */
export function StateDropdown({ task, onChange }: StateDropdownProps) {
  const { t } = useTranslation();
  const current = task.stateProject;
  const hasState = !!task.project && !!current;
  const colour = hasState ? stateColor(current?.icon) : NO_STATE_COLOUR;
  const label = current?.value ?? t("board.state_dropdown.unassigned");

  if (!task.project) {
    return (
      <button
        type="button"
        className="state-dropdown__trigger"
        style={{ background: colour }}
        aria-label={label}
        onClick={(event) => {
          event.stopPropagation();
          dispatchToast({
            variant: "warning",
            title: t("board.state_dropdown.no_project_title"),
            description: t("board.state_dropdown.no_project_description"),
          });
        }}
      />
    );
  }
  return (
    <DropdownMenu>
      <DropdownMenu.Trigger asChild>
        <button
          type="button"
          className="state-dropdown__trigger"
          style={{ background: colour }}
          aria-label={label}
          onClick={(event) => event.stopPropagation()}
        />
      </DropdownMenu.Trigger>
      <DropdownMenu.Content position="bottom" onClick={(event) => event.stopPropagation()}>
        <StateChoices task={task} onChange={onChange} />
      </DropdownMenu.Content>
    </DropdownMenu>
  );
}
