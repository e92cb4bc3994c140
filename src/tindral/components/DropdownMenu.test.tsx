import { render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { describe, expect, it, vi } from "vitest";
import { PortalContainerContext } from "../portal-container";
import { DropdownMenu } from "./DropdownMenu";

function Menu({ onSelect }: { onSelect: (name: string) => void }) {
  return (
    <DropdownMenu>
      <DropdownMenu.Trigger>Actions</DropdownMenu.Trigger>
      <DropdownMenu.Content>
        <DropdownMenu.Item onSelect={() => onSelect("Rename")}>Rename</DropdownMenu.Item>
        <DropdownMenu.Item disabled onSelect={() => onSelect("Archive")}>
          Archive
        </DropdownMenu.Item>
        <DropdownMenu.Item onSelect={() => onSelect("Delete")}>Delete</DropdownMenu.Item>
      </DropdownMenu.Content>
    </DropdownMenu>
  );
}

describe("DropdownMenu", () => {
  it("opens from the keyboard, skips disabled items, runs onSelect and closes", async () => {
    const user = userEvent.setup();
    const onSelect = vi.fn();
    render(<Menu onSelect={onSelect} />);
    screen.getByRole("button", { name: "Actions" }).focus();
    await user.keyboard("{Enter}");
    expect(screen.getByRole("menu")).toBeTruthy();
    await user.keyboard("{ArrowDown}{Enter}");
    expect(onSelect).toHaveBeenCalledExactlyOnceWith("Delete");
    expect(screen.queryByRole("menu")).toBeNull();
  });

  it("places its floating layer in the container a view chooses", async () => {
    const user = userEvent.setup();
    const container = document.createElement("div");
    document.body.appendChild(container);
    render(
      <PortalContainerContext.Provider value={container}>
        <Menu onSelect={() => undefined} />
      </PortalContainerContext.Provider>,
    );
    screen.getByRole("button", { name: "Actions" }).focus();
    await user.keyboard("{Enter}");
    expect(container.contains(screen.getByRole("menu"))).toBe(true);
    container.remove();
  });
});
