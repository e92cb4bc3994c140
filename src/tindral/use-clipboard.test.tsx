import { act, renderHook } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import type { ToastOptions } from "./provider/toast-types";
import { SHOW_TOAST_EVENT } from "./provider/toast-events";
import { useClipboard } from "./use-clipboard";

function captureToasts() {
  const toasts: ToastOptions[] = [];
  const listener = (event: Event) => toasts.push((event as CustomEvent<ToastOptions>).detail);
  window.addEventListener(SHOW_TOAST_EVENT, listener);
  return { toasts, stop: () => window.removeEventListener(SHOW_TOAST_EVENT, listener) };
}

describe("useClipboard", () => {
  afterEach(() => {
    vi.unstubAllGlobals();
  });

  it.each([
    {
      case: "a successful copy",
      clipboard: { writeText: vi.fn().mockResolvedValue(undefined) },
      result: true,
      toast: {
        variant: "success",
        title: "Meeting link copied",
        description: "Successfully copied to clipboard",
      },
    },
    {
      case: "a refused write",
      clipboard: { writeText: vi.fn().mockRejectedValue(new Error("denied")) },
      result: false,
      toast: {
        variant: "error",
        title: "Error copying Meeting link",
        description: "Could not copy to clipboard. Please try again or copy manually.",
      },
    },
    {
      case: "no clipboard",
      clipboard: undefined,
      result: false,
      toast: {
        variant: "error",
        title: "Clipboard Error",
        description: "Cannot access clipboard features in this browser or context.",
      },
    },
  ])("reports $case in a toast", async ({ clipboard, result, toast }) => {
    vi.stubGlobal("navigator", { ...navigator, clipboard });
    const { toasts, stop } = captureToasts();
    const { result: hook } = renderHook(() => useClipboard());
    let copied: boolean | undefined;
    await act(async () => {
      copied = await hook.current.copyToClipboard("https://quorvia.invalid/m/1", "Meeting link");
    });
    stop();
    expect(copied).toBe(result);
    expect(toasts).toEqual([toast]);
  });
});
