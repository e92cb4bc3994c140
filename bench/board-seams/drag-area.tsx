// Stands in for the shared drag area in the board bench's bundle: renders the real one and
// keeps the drop handler the board hands it, so the bench can drop cards the way the drag kit
// reports a drop, without driving a pointer or keyboard drag.
import type { DropResult } from "@hello-pangea/dnd";
import { useLayoutEffect, type ComponentProps } from "react";

import { DragArea as RealDragArea } from "../../src/components/basics/DragArea/DragArea";

const latest: { onDragEnd: ((result: DropResult) => void) | null } = { onDragEnd: null };

/** The drop handler of the drag area committed last; throws before the board has one. */
export function boardDropHandler(): (result: DropResult) => void {
  const handler = latest.onDragEnd;
  if (!handler) throw new Error("the board has not rendered its drag area yet");
  return handler;
}

export function DragArea(props: ComponentProps<typeof RealDragArea>) {
  const { onDragEnd } = props;
  useLayoutEffect(() => {
    latest.onDragEnd = onDragEnd;
  }, [onDragEnd]);
  return <RealDragArea {...props} />;
}
