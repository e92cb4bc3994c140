import { fireEvent, render, screen } from "@testing-library/react";
import { describe, expect, it, vi } from "vitest";
import { Dialog, type DialogVariant } from "./Dialog";

function renderOpenDialog(props: { variant?: DialogVariant; enableClose?: boolean }) {
  const onOpenChange = vi.fn();
  render(
    <Dialog open onOpenChange={onOpenChange}>
      <Dialog.Content {...props}>
        <Dialog.Title>Rename</Dialog.Title>
        <Dialog.Description>Give the project a new name.</Dialog.Description>
      </Dialog.Content>
    </Dialog>,
  );
  return { onOpenChange };
}

describe("Dialog", () => {
  it.each([
    { props: {}, closeButton: true, overlay: true },
    { props: { variant: "dark" as const }, closeButton: true, overlay: true },
    { props: { variant: "none" as const, enableClose: false }, closeButton: false, overlay: false },
  ])(
    "with $props: close button $closeButton, overlay $overlay",
    ({ props, closeButton, overlay }) => {
      renderOpenDialog(props);
      expect(screen.getByRole("dialog", { name: "Rename" })).toBeTruthy();
      expect(screen.queryByRole("button", { name: "Close" }) !== null).toBe(closeButton);
      expect(document.querySelector(".tindral-dialog__overlay") !== null).toBe(overlay);
    },
  );

  it.each([
    ["the close button", () => fireEvent.click(screen.getByRole("button", { name: "Close" }))],
    ["Escape", () => fireEvent.keyDown(screen.getByRole("dialog"), { key: "Escape" })],
  ])("reports closing by %s to the caller", (_how, close) => {
    const { onOpenChange } = renderOpenDialog({});
    close();
    expect(onOpenChange).toHaveBeenCalledWith(false);
  });
});
