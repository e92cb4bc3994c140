import { fireEvent, render, screen } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { ErrorBoundary } from "./ErrorBoundary";

let failure: unknown = null;

function Fragile() {
  if (failure !== null) throw failure;
  return <p>Board ready</p>;
}

describe("ErrorBoundary", () => {
  beforeEach(() => {
    // React logs every caught error; the fallback is what matters here.
    vi.spyOn(console, "error").mockImplementation(() => undefined);
  });
  afterEach(() => {
    failure = null;
    vi.restoreAllMocks();
  });

  it.each([
    {
      thrown: new TypeError("Failed to fetch dynamically imported module: /assets/board.js"),
      message: "An error occurred: Failed to fetch dynamically imported module: /assets/board.js",
      button: "Reload",
    },
    {
      thrown: new Error("x is undefined"),
      message: "An error occurred: x is undefined",
      button: "Try again",
    },
    { thrown: "plain text", message: "An error occurred: Unknown error", button: "Try again" },
  ])("shows $message with $button", ({ thrown, message, button }) => {
    failure = thrown;
    render(
      <ErrorBoundary>
        <Fragile />
      </ErrorBoundary>,
    );
    expect(screen.getByRole("alert").textContent).toContain(message);
    expect(screen.getAllByRole("button").map((element) => element.textContent)).toEqual([button]);
  });

  it("renders the client again after Try again", () => {
    failure = new Error("flaky");
    render(
      <ErrorBoundary>
        <Fragile />
      </ErrorBoundary>,
    );
    failure = null;
    fireEvent.click(screen.getByRole("button", { name: "Try again" }));
    expect(screen.getByText("Board ready")).toBeTruthy();
  });
});
