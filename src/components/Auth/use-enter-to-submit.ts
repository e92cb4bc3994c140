import { useEffect, useEffectEvent } from "react";

// Enter on these already does something of its own (press, follow, type a line).
const OWN_ENTER = "button, a[href], input, textarea, select, [role='button'], [contenteditable]";

/**
 * Enter pressed anywhere on the page outside a control submits the form, with the fields'
 * values at that moment. Fields handle their own Enter and stop it (see `FullInput`).
 */
export function useEnterToSubmit(submit: () => void, enabled = true): void {
  const onEnter = useEffectEvent(submit);
  useEffect(() => {
    if (!enabled) return;
    const listener = (event: KeyboardEvent) => {
      if (event.key !== "Enter" || event.defaultPrevented || event.isComposing) return;
      if (event.target instanceof Element && event.target.closest(OWN_ENTER)) return;
      event.preventDefault();
      onEnter();
    };
    document.addEventListener("keydown", listener);
    return () => document.removeEventListener("keydown", listener);
  }, [enabled]);
}
