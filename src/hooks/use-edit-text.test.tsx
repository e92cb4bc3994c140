import { act, render } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";

import { EDIT_SETTLE_MS, useEditText } from "./use-edit-text";

function Title({
  onSave,
  start,
}: {
  onSave: (text: string) => void;
  start: (go: () => void) => void;
}) {
  const { startEdit } = useEditText("title", onSave);
  start(startEdit);
  return <h3 id="title">Backlog</h3>;
}

function editTitle() {
  const onSave = vi.fn();
  let go = () => {};
  render(<Title onSave={onSave} start={(startEdit) => (go = startEdit)} />);
  act(() => go());
  const element = document.getElementById("title")!;
  return { onSave, element };
}

const type = (element: HTMLElement, text: string) => {
  element.textContent = text;
};
const key = (element: HTMLElement, init: KeyboardEventInit) =>
  act(() => {
    element.dispatchEvent(
      new KeyboardEvent("keydown", { bubbles: true, cancelable: true, ...init }),
    );
  });

describe("in-place text editing", () => {
  afterEach(() => vi.useRealTimers());

  it("saves on Enter without the trailing line breaks and shows the stored text again", () => {
    const { onSave, element } = editTitle();
    expect(element.contentEditable).toBe("true");
    expect(element.style.outline).toBe("1px solid #0fc8ef");
    type(element, "Ready\n\n");
    key(element, { key: "Enter" });
    expect(onSave).toHaveBeenCalledWith("Ready");
    expect(element.contentEditable).toBe("false");
    expect(element.textContent).toBe("Backlog");
  });

  it.each([
    ["Escape", { key: "Escape" }],
    ["Shift+Enter", { key: "Enter", shiftKey: true }],
    ["Enter while composing", { key: "Enter", isComposing: true }],
  ])("does not save on %s", (_label, init) => {
    const { onSave, element } = editTitle();
    type(element, "Ready");
    key(element, init);
    expect(onSave).not.toHaveBeenCalled();
  });

  it("ignores a blur in the first moments and saves on a later one", () => {
    vi.useFakeTimers({ toFake: ["Date"] });
    const { onSave, element } = editTitle();
    // The page focuses the element itself; jsdom does not focus editable headings.
    act(() => element.dispatchEvent(new FocusEvent("focus")));
    type(element, "Ready");
    act(() => element.dispatchEvent(new FocusEvent("blur")));
    expect(onSave).not.toHaveBeenCalled();
    vi.advanceTimersByTime(EDIT_SETTLE_MS);
    act(() => element.dispatchEvent(new FocusEvent("blur")));
    expect(onSave).toHaveBeenCalledWith("Ready");
  });
});
