import { useEffect, useRef, useState, type KeyboardEvent } from "react";
import { useTranslation } from "react-i18next";
import { Button, Icon, qvPlus, dispatchToast } from "~/tindral";

import { GENERAL_COLORS } from "../../../../js/types";
import { useTaskCreate } from "../../../../hooks/tasks/use-task-create";
import { useCurrentUser } from "../../../../hooks/users/use-current-user";
import type { BoardColumn } from "../../../../utils/board/build-columns";
import { quickTaskVariables } from "../../../../utils/board/quick-task";
import { generateCuid } from "../../../../utils/optimistic";
import { useTaskBoard } from "./board-context";

const randomColour = () => GENERAL_COLORS[Math.floor(Math.random() * GENERAL_COLORS.length)];

export interface QuickTaskProps {
  column: BoardColumn;
  open: boolean;
  onOpenChange: (open: boolean) => void;
}

/** The foot of a column: a name field that creates tasks in the column, one after another. */
export function QuickTask({ column, open, onOpenChange }: QuickTaskProps) {
  const { t } = useTranslation();
  const board = useTaskBoard();
  const { user } = useCurrentUser();
  const { setTask } = useTaskCreate();
  const [name, setName] = useState("");
  const area = useRef<HTMLDivElement>(null);
  const input = useRef<HTMLInputElement>(null);

  // A press anywhere outside the quick-task area closes it.
  useEffect(() => {
    if (!open) return;
    input.current?.focus();
    const closeOutside = (event: PointerEvent) => {
      if (!area.current?.contains(event.target as Node)) onOpenChange(false);
    };
    document.addEventListener("pointerdown", closeOutside, true);
    return () => document.removeEventListener("pointerdown", closeOutside, true);
  }, [open, onOpenChange]);

  const submit = () => {
    if (!name.trim()) {
      dispatchToast({
        variant: "warning",
        title: t("board.quick.empty_title"),
        description: t("board.quick.empty_description"),
      });
      return;
    }
    const variables = quickTaskVariables(name, generateCuid(), randomColour(), {
      group: board.group,
      column,
      projectStates: board.projectStates,
      projectId: board.projectId,
      listId: board.listId,
      currentUserId: user?.id,
    });
    setTask({ variables }).catch(() => undefined);
    setName("");
    input.current?.focus();
  };

  const onKeyDown = (event: KeyboardEvent<HTMLInputElement>) => {
    if (event.nativeEvent.isComposing) return;
    if (event.key === "Enter") {
      event.preventDefault();
      submit();
    } else if (event.key === "Escape") {
      onOpenChange(false);
    }
  };

  if (!open) {
    return (
      <button
        type="button"
        className="quick-task__open"
        onClick={() => {
          setName("");
          onOpenChange(true);
        }}
      >
        <Icon icon={qvPlus} size="small" />
        {t("board.quick.button")}
      </button>
    );
  }
  return (
    <div className="quick-task" ref={area}>
      <input
        ref={input}
        className="quick-task__input"
        value={name}
        placeholder={t("board.quick.placeholder")}
        aria-label={t("board.quick.placeholder")}
        onChange={(event) => setName(event.target.value)}
        onKeyDown={onKeyDown}
      />
      <Button size="small" onClick={submit}>
        {t("board.quick.add")}
      </Button>
    </div>
  );
}
