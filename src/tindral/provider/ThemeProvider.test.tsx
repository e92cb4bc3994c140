import { act, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { useDialog, type DialogServices } from "./dialog-context";
import { dismissToast, dispatchToast } from "./toast-events";
import { ThemeProvider } from "./ThemeProvider";

function renderProvider(): DialogServices {
  let services: DialogServices | undefined;
  function Grab() {
    services = useDialog();
    return null;
  }
  render(
    <ThemeProvider>
      <Grab />
    </ThemeProvider>,
  );
  return services!;
}

describe("toasts", () => {
  beforeEach(() => {
    vi.useFakeTimers();
  });
  afterEach(() => {
    vi.useRealTimers();
  });

  const advance = (ms: number) => act(() => vi.advanceTimersByTime(ms));

  it("shows a toast raised by the window event for 5000 ms, then reports its close once", () => {
    renderProvider();
    const onClose = vi.fn();
    act(() => dispatchToast({ variant: "success", title: "Changes saved", onClose }));
    expect(screen.getByText("Changes saved")).toBeTruthy();
    advance(4999);
    expect(onClose).not.toHaveBeenCalled();
    advance(1);
    expect(onClose).toHaveBeenCalledOnce();
    advance(1000);
    expect(screen.queryByText("Changes saved")).toBeNull();
    expect(onClose).toHaveBeenCalledOnce();
  });

  it("takes away only the toasts raised with the dismissed key", () => {
    renderProvider();
    const onClose = vi.fn();
    act(() => {
      dispatchToast({ variant: "info", title: "Type an address", key: "hint", onClose });
      dispatchToast({ variant: "info", title: "Unrelated" });
    });
    act(() => dismissToast("other"));
    act(() => dismissToast("hint"));
    advance(300);
    expect(screen.queryByText("Type an address")).toBeNull();
    expect(screen.getByText("Unrelated")).toBeTruthy();
    expect(onClose).toHaveBeenCalledOnce();
  });

  it("keeps an endless toast until the user closes it", () => {
    const { showToast } = renderProvider();
    const onClose = vi.fn();
    act(() => showToast({ variant: "info", title: "Syncing", duration: Infinity, onClose }));
    advance(10 * 60_000);
    expect(screen.getByText("Syncing")).toBeTruthy();
    fireEvent.click(screen.getByRole("button", { name: "Close" }));
    expect(onClose).toHaveBeenCalledOnce();
  });

  it("runs the action and closes at once, without waiting for the time-out", () => {
    const { showToast } = renderProvider();
    const onClick = vi.fn();
    const onClose = vi.fn();
    act(() =>
      showToast({
        variant: "info",
        title: "Task",
        description: "Task was successfully moved to Backlog",
        action: { text: "Open", onClick },
        onClose,
      }),
    );
    advance(1000);
    fireEvent.click(screen.getByRole("button", { name: "Open" }));
    expect(onClick).toHaveBeenCalledOnce();
    expect(onClose).toHaveBeenCalledOnce();
    advance(10_000);
    expect(screen.queryByText("Task")).toBeNull();
    expect(onClose).toHaveBeenCalledOnce();
  });

  it("stacks toasts in order of arrival", () => {
    const { showToast } = renderProvider();
    act(() => {
      showToast({ variant: "info", title: "First" });
      showToast({ variant: "error", title: "Second" });
    });
    const titles = Array.from(document.querySelectorAll(".tindral-toast__title"), (node) =>
      node.textContent?.trim(),
    );
    expect(titles).toEqual(["First", "Second"]);
  });
});

describe("openDialog", () => {
  it("runs the primary handler with both fields on Enter, closes, and opens empty again", () => {
    const { openDialog } = renderProvider();
    const onCreate = vi.fn();
    const open = () =>
      act(() =>
        openDialog({
          variant: "creation",
          title: "New Section",
          description: "New Section",
          secondInput: "Address",
          primary: { text: "Create", onClick: onCreate },
          secondary: { text: "Discard" },
        }),
      );
    open();
    const first = screen.getByPlaceholderText("New Section");
    expect(document.activeElement).toBe(first);
    fireEvent.change(first, { target: { value: "Review" } });
    fireEvent.change(screen.getByPlaceholderText("Address"), { target: { value: "https://x" } });
    fireEvent.keyDown(screen.getByPlaceholderText("Address"), { key: "Enter" });
    expect(onCreate).toHaveBeenCalledExactlyOnceWith("Review", "https://x");
    expect(screen.queryByRole("dialog")).toBeNull();

    open();
    expect((screen.getByPlaceholderText("New Section") as HTMLInputElement).value).toBe("");
    expect((screen.getByPlaceholderText("Address") as HTMLInputElement).value).toBe("");
  });

  it("puts the secondary button first and the primary second, with their default looks", () => {
    const { openDialog } = renderProvider();
    const onCancel = vi.fn();
    act(() =>
      openDialog({
        title: "Delete this state?",
        body: "It will be permanently deleted.",
        primary: { text: "Delete" },
        secondary: { text: "Cancel", onClick: onCancel },
      }),
    );
    const buttons = screen.getAllByRole("button").filter((button) => button.dataset.variant);
    expect(buttons.map((button) => [button.textContent, button.dataset.variant])).toEqual([
      ["Cancel", "secondary"],
      ["Delete", "cancel"],
    ]);
    expect(screen.queryByRole("textbox")).toBeNull();
    fireEvent.click(screen.getByRole("button", { name: "Cancel" }));
    expect(onCancel).toHaveBeenCalledExactlyOnceWith("", "");
    expect(screen.queryByRole("dialog")).toBeNull();
  });

  it("uses the generic placeholder when the dialog has no description", () => {
    const { openDialog } = renderProvider();
    act(() => openDialog({ variant: "creation", title: "Create", primary: { text: "Create" } }));
    expect(screen.getByPlaceholderText("Enter something...")).toBeTruthy();
  });
});
