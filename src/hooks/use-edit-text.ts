// In-place editing of a piece of text on the page: a header title, a task name.
import { useCallback, useEffect, useRef, useState } from "react";

/** Clicks and blurs this soon after the edit began do not end it (the opening click). */
export const EDIT_SETTLE_MS = 120;
const FOCUS_TRIES = 5;
const FOCUS_RETRY_MS = 10;

const EDITING_STYLE = { outline: "1px solid #0fc8ef", borderRadius: "4px", padding: "2px 4px" };
const ARROW_KEYS = new Set(["ArrowUp", "ArrowDown", "ArrowLeft", "ArrowRight"]);

/** The element's text as saved: trailing line breaks removed. */
export function editedText(element: HTMLElement): string {
  return (element.innerText ?? element.textContent ?? "").replace(/[\r\n]+$/, "");
}

function selectAll(element: HTMLElement) {
  const selection = window.getSelection();
  if (!selection) return;
  const range = document.createRange();
  range.selectNodeContents(element);
  selection.removeAllRanges();
  selection.addRange(range);
}

/**
 * Makes the element with `elementId` editable in place.
 * @param onSave receives the edited text when the edit is saved (Enter, a click outside, blur)
 * @returns `startEdit` to begin and `editing` while it lasts
 */
export function useEditText(elementId: string, onSave: (text: string) => void) {
  const [editing, setEditing] = useState(false);
  const save = useRef(onSave);
  useEffect(() => {
    save.current = onSave;
  }, [onSave]);

  const startEdit = useCallback(() => {
    if (document.getElementById(elementId)) setEditing(true);
  }, [elementId]);

  useEffect(() => {
    if (!editing) return;
    const element = document.getElementById(elementId);
    if (!element) return;
    const original = element.textContent ?? "";
    const startedAt = Date.now();
    let hadFocus = false;
    let ended = false;
    const timers: number[] = [];

    element.contentEditable = "true";
    element.dataset.editing = "true";
    Object.assign(element.style, EDITING_STYLE);

    const tryFocus = (left: number) => {
      element.focus();
      selectAll(element);
      if (document.activeElement !== element && left > 1) {
        timers.push(window.setTimeout(() => tryFocus(left - 1), FOCUS_RETRY_MS));
      }
    };
    tryFocus(FOCUS_TRIES);

    const end = (keep: boolean) => {
      if (ended) return;
      ended = true;
      const text = editedText(element);
      element.contentEditable = "false";
      delete element.dataset.editing;
      element.style.outline = element.style.borderRadius = element.style.padding = "";
      // The page shows the stored text until the change comes back as data.
      element.textContent = original;
      element.scrollLeft = 0;
      setEditing(false);
      if (keep) save.current(text);
    };
    const settled = () => hadFocus && Date.now() - startedAt >= EDIT_SETTLE_MS;

    const onFocus = () => {
      hadFocus = true;
    };
    const onKeyDown = (event: KeyboardEvent) => {
      if (event.isComposing) return;
      if (ARROW_KEYS.has(event.key) || event.key === " ") event.stopPropagation();
      if (event.key === "Enter" && !event.shiftKey) {
        event.preventDefault();
        event.stopPropagation();
        end(true);
      } else if (event.key === "Escape") {
        event.preventDefault();
        event.stopPropagation();
        end(false);
      }
    };
    const onBlur = () => {
      if (settled()) end(true);
    };
    const onPointerDown = (event: PointerEvent) => {
      if (!element.contains(event.target as Node) && settled()) end(true);
    };

    if (document.activeElement === element) hadFocus = true;
    element.addEventListener("focus", onFocus);
    element.addEventListener("keydown", onKeyDown);
    element.addEventListener("blur", onBlur);
    document.addEventListener("pointerdown", onPointerDown, true);
    return () => {
      timers.forEach((timer) => window.clearTimeout(timer));
      element.removeEventListener("focus", onFocus);
      element.removeEventListener("keydown", onKeyDown);
      element.removeEventListener("blur", onBlur);
      document.removeEventListener("pointerdown", onPointerDown, true);
      if (!ended) {
        element.contentEditable = "false";
        delete element.dataset.editing;
      }
    };
  }, [editing, elementId]);

  return { editing, startEdit };
}
