import {
  DragDropContext,
  type DragStart,
  type DragUpdate,
  type DropResult,
  type ResponderProvided,
} from "@hello-pangea/dnd";
import type { ReactNode } from "react";
import { useTranslation } from "react-i18next";

interface DragAreaProps {
  onDragEnd: (result: DropResult) => void;
  children: ReactNode;
}

/**
 * The drag-and-drop context with its screen-reader instructions and announcements in the
 * reader's language; the kit's own are English only.
 */
export function DragArea({ onDragEnd, children }: DragAreaProps) {
  const { t } = useTranslation();
  const announceStart = (start: DragStart, provided: ResponderProvided) => {
    provided.announce(t("drag.lifted", { position: start.source.index + 1 }));
  };
  const announceMove = (update: DragUpdate, provided: ResponderProvided) => {
    provided.announce(
      update.destination
        ? t("drag.moved", { position: update.destination.index + 1 })
        : t("drag.outside"),
    );
  };
  const finish = (result: DropResult, provided: ResponderProvided) => {
    provided.announce(
      result.destination
        ? t("drag.dropped", { position: result.destination.index + 1 })
        : t("drag.cancelled"),
    );
    onDragEnd(result);
  };
  return (
    <DragDropContext
      dragHandleUsageInstructions={t("drag.instructions")}
      onDragStart={announceStart}
      onDragUpdate={announceMove}
      onDragEnd={finish}
    >
      {children}
    </DragDropContext>
  );
}
