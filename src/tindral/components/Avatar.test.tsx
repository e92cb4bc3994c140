import { act, render, screen } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { Avatar } from "./Avatar";

/** An image loader the test settles by hand: the avatar probes its address with `new Image()`. */
class ControlledImage {
  static last: ControlledImage | null = null;
  onload: ((event: { currentTarget: ControlledImage }) => void) | null = null;
  onerror: (() => void) | null = null;
  complete = false;
  naturalWidth = 0;
  src = "";
  referrerPolicy = "";
  crossOrigin: string | null = null;
  constructor() {
    ControlledImage.last = this;
  }
  addEventListener(type: string, listener: (event: { currentTarget: ControlledImage }) => void) {
    if (type === "load") this.onload = listener;
    if (type === "error") this.onerror = () => listener({ currentTarget: this });
  }
  removeEventListener() {}
}

describe("Avatar", () => {
  beforeEach(() => {
    ControlledImage.last = null;
    vi.stubGlobal("Image", ControlledImage);
  });
  afterEach(() => {
    vi.unstubAllGlobals();
  });

  const renderAvatar = () =>
    render(
      <Avatar>
        <Avatar.Image src="https://files.invalid/ada.png" alt="Ada Lovelace" />
        <Avatar.Fallback>A</Avatar.Fallback>
      </Avatar>,
    );

  it("shows the fallback letter when the image fails", () => {
    renderAvatar();
    act(() => ControlledImage.last?.onerror?.());
    expect(screen.getByText("A")).toBeTruthy();
    expect(screen.queryByRole("img", { name: "Ada Lovelace" })).toBeNull();
  });

  it("shows the image once it loads, without the fallback", () => {
    renderAvatar();
    act(() => {
      const image = ControlledImage.last!;
      image.complete = true;
      image.naturalWidth = 40;
      image.onload?.({ currentTarget: image });
    });
    expect(screen.getByRole("img", { name: "Ada Lovelace" })).toBeTruthy();
    expect(screen.queryByText("A")).toBeNull();
  });
});
