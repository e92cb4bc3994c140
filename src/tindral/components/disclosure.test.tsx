import { fireEvent, render, screen } from "@testing-library/react";
import { describe, expect, it, vi } from "vitest";
import { Accordion } from "./Accordion";
import { Collapsible } from "./Collapsible";
import { Input } from "./Input";

const isOpen = (name: string) =>
  screen.getByRole("button", { name }).getAttribute("aria-expanded") === "true";

describe("Accordion", () => {
  it("opens one item at a time and closes it again by default", () => {
    render(
      <Accordion>
        <Accordion.Item value="a">
          <Accordion.Trigger>First</Accordion.Trigger>
          <Accordion.Content>One</Accordion.Content>
        </Accordion.Item>
        <Accordion.Item value="b">
          <Accordion.Trigger>Second</Accordion.Trigger>
          <Accordion.Content>Two</Accordion.Content>
        </Accordion.Item>
      </Accordion>,
    );
    fireEvent.click(screen.getByRole("button", { name: "First" }));
    fireEvent.click(screen.getByRole("button", { name: "Second" }));
    expect([isOpen("First"), isOpen("Second")]).toEqual([false, true]);
    fireEvent.click(screen.getByRole("button", { name: "Second" }));
    expect(isOpen("Second")).toBe(false);
  });
});

describe("Collapsible", () => {
  it.each([
    { expandable: true, opens: true, chevron: true },
    { expandable: false, opens: false, chevron: false },
  ])("with expandable $expandable opens: $opens", ({ expandable, opens, chevron }) => {
    const onClick = vi.fn();
    const { container } = render(
      <Collapsible>
        <Collapsible.Trigger expandable={expandable} onClick={onClick}>
          Design
        </Collapsible.Trigger>
        <Collapsible.Content>Brand refresh</Collapsible.Content>
      </Collapsible>,
    );
    fireEvent.click(screen.getByRole("button", { name: "Design" }));
    expect(onClick).toHaveBeenCalledOnce();
    expect(isOpen("Design")).toBe(opens);
    expect(container.querySelector(".tindral-collapsible__chevron") !== null).toBe(chevron);
  });
});

describe("Input", () => {
  it("offers a clear button only when given a clear function", () => {
    const clear = vi.fn();
    const { rerender } = render(<Input aria-label="Title" defaultValue="Roadmap" />);
    expect(screen.queryByRole("button", { name: "Clear" })).toBeNull();
    rerender(<Input aria-label="Title" defaultValue="Roadmap" clear={clear} />);
    fireEvent.click(screen.getByRole("button", { name: "Clear" }));
    expect(clear).toHaveBeenCalledOnce();
  });
});
