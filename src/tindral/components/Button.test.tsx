import { fireEvent, render, screen } from "@testing-library/react";
import { describe, expect, it, vi } from "vitest";
import { qvBell } from "../icons/interface-icons";
import { Button } from "./Button";
import { ButtonIcon } from "./ButtonIcon";

describe.each([
  {
    kind: "Button",
    renderLoading: (onClick: () => void) =>
      render(
        <Button isLoading onClick={onClick}>
          Save changes
        </Button>,
      ),
  },
  {
    kind: "ButtonIcon",
    renderLoading: (onClick: () => void) =>
      render(<ButtonIcon isLoading icon={qvBell} onClick={onClick} aria-label="Save changes" />),
  },
])("a loading $kind", ({ renderLoading }) => {
  it("shows only the spinner, is disabled and ignores clicks", () => {
    const onClick = vi.fn();
    renderLoading(onClick);
    const button = screen.getByRole("button", { name: "Save changes" });
    fireEvent.click(button);
    expect(onClick).not.toHaveBeenCalled();
    expect((button as HTMLButtonElement).disabled).toBe(true);
    expect(button.getAttribute("aria-busy")).toBe("true");
    expect(button.querySelector('[data-icon="loader"][data-animate="spin"]')).toBeTruthy();
  });
});

describe("Button", () => {
  it("keeps its content in place, only hidden, while loading so that its width holds", () => {
    const { rerender } = render(<Button>Save changes</Button>);
    const content = screen.getByText("Save changes");
    rerender(<Button isLoading>Save changes</Button>);
    // The same node stays mounted; the style sheet hides it without removing its room.
    expect(screen.getByText("Save changes")).toBe(content);
    expect(content.closest("button")?.dataset.loading).toBe("true");
  });

  it("passes other options to the button and puts the caller's classes last", () => {
    const onClick = vi.fn();
    render(
      <Button type="submit" className="wide" onClick={onClick} data-testid="save">
        Save
      </Button>,
    );
    const button = screen.getByTestId("save");
    fireEvent.click(button);
    expect(onClick).toHaveBeenCalledOnce();
    expect(button.getAttribute("type")).toBe("submit");
    expect(button.className).toBe("tindral-button wide");
    expect(button.dataset).toMatchObject({
      variant: "primary",
      size: "medium",
      fit: "tight",
      version: "rounded",
      width: "fit",
    });
  });
});

describe("ButtonIcon badge", () => {
  it.each([
    { badge: 3, shown: "3" },
    { badge: "9+", shown: "9+" },
    { badge: 0, shown: null },
    { badge: undefined, shown: null },
  ])("badge $badge shows $shown", ({ badge, shown }) => {
    const { container } = render(<ButtonIcon icon={qvBell} badge={badge} aria-label="Alerts" />);
    const drawn = container.querySelector(".tindral-button-icon__badge");
    expect(drawn?.textContent ?? null).toBe(shown);
  });
});
