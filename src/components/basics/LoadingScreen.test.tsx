import { render, screen } from "@testing-library/react";
import { describe, expect, it } from "vitest";
import { LOADING_BAR_COLORS, LoadingScreen } from "./LoadingScreen";

describe("LoadingScreen", () => {
  it("shows the logo above a bar of the four brand bands in order", () => {
    render(<LoadingScreen />);
    const progress = screen.getByRole("progressbar", { name: "Loading Quorvia" });
    const bands = progress.querySelectorAll(".loading-screen__bar > span");
    expect(screen.getByAltText("Quorvia")).toBeTruthy();
    expect(Array.from(bands, (band) => (band as HTMLElement).style.backgroundColor)).toEqual(
      LOADING_BAR_COLORS.map(hexToRgb),
    );
  });
});

function hexToRgb(hex: string): string {
  const value = Number.parseInt(hex.slice(1), 16);
  return `rgb(${value >> 16}, ${(value >> 8) & 0xff}, ${value & 0xff})`;
}
