import { useState } from "react";
import {
  Button,
  ButtonIcon,
  ContextMenu,
  Dialog,
  DropdownMenu,
  Icon,
  Popover,
  Tooltip,
  qvCopy,
  qvEdit,
  qvInfo,
  qvMoreHorizontal,
  qvMuLogo,
  qvTrash,
  useClipboard,
  useDialog,
  type DialogVariant,
  type ToastOptions,
} from "..";
import { GallerySection, Row } from "./GallerySection";

const DIALOG_VARIANTS: DialogVariant[] = ["light", "dark", "none"];

export function DialogSection() {
  const { openDialog } = useDialog();
  const [created, setCreated] = useState("");
  return (
    <GallerySection title="Dialog">
      <Row label="variant">
        {DIALOG_VARIANTS.map((variant) => (
          <Dialog key={variant}>
            <Dialog.Trigger asChild>
              <Button variant="secondary">Open {variant} dialog</Button>
            </Dialog.Trigger>
            <Dialog.Content variant={variant} enableClose={variant !== "none"}>
              <Dialog.Title>Rename the project</Dialog.Title>
              <Dialog.Description>
                A {variant} dialog{variant === "none" ? " without overlay or close button" : ""}.
              </Dialog.Description>
              <Dialog.Close asChild>
                <Button>Done</Button>
              </Dialog.Close>
            </Dialog.Content>
          </Dialog>
        ))}
      </Row>
      <Row label="openDialog">
        <Button
          onClick={() =>
            openDialog({
              variant: "creation",
              image: <Icon icon={qvMuLogo} size="3xlarge" />,
              title: "New Section",
              description: "New Section",
              primary: { text: "Create", variant: "primary", onClick: setCreated },
              secondary: { text: "Discard" },
            })
          }
        >
          Open creation dialog
        </Button>
        <Button
          variant="cancel"
          onClick={() =>
            openDialog({
              title: "Delete this state?",
              body: "Are you sure you want to delete this State? It will be permanently deleted.",
              primary: { text: "Delete" },
              secondary: { text: "Cancel" },
            })
          }
        >
          Open confirmation dialog
        </Button>
        {created && <span data-testid="created-section">Created: {created}</span>}
      </Row>
    </GallerySection>
  );
}

export function MenuSection() {
  const [chosen, setChosen] = useState("nothing yet");
  return (
    <GallerySection title="DropdownMenu and ContextMenu">
      <Row label="DropdownMenu">
        <DropdownMenu>
          <DropdownMenu.Trigger asChild>
            <Button variant="secondary">Open menu</Button>
          </DropdownMenu.Trigger>
          <DropdownMenu.Content position="bottom" sideOffset={4}>
            <DropdownMenu.Label>Task</DropdownMenu.Label>
            <DropdownMenu.Item onSelect={() => setChosen("Rename")}>
              <Icon icon={qvEdit} /> Rename
            </DropdownMenu.Item>
            <DropdownMenu.Item onSelect={() => setChosen("Duplicate")}>
              <Icon icon={qvCopy} /> Duplicate
            </DropdownMenu.Item>
            <DropdownMenu.Sub>
              <DropdownMenu.SubTrigger>Move to</DropdownMenu.SubTrigger>
              <DropdownMenu.SubContent>
                <DropdownMenu.Item onSelect={() => setChosen("Backlog")}>Backlog</DropdownMenu.Item>
                <DropdownMenu.Item onSelect={() => setChosen("Done")}>Done</DropdownMenu.Item>
              </DropdownMenu.SubContent>
            </DropdownMenu.Sub>
            <DropdownMenu.Separator />
            <DropdownMenu.Item disabled>Archive</DropdownMenu.Item>
            <DropdownMenu.Item onSelect={() => setChosen("Delete")}>
              <Icon icon={qvTrash} color="red" /> Delete
            </DropdownMenu.Item>
          </DropdownMenu.Content>
        </DropdownMenu>
        <DropdownMenu>
          <DropdownMenu.Trigger asChild>
            <ButtonIcon variant="dark" icon={qvMoreHorizontal} aria-label="Open dark menu" />
          </DropdownMenu.Trigger>
          <DropdownMenu.Content variant="dark">
            <DropdownMenu.Item onSelect={() => setChosen("Share")}>Share</DropdownMenu.Item>
            <DropdownMenu.Item onSelect={() => setChosen("Leave")}>Leave</DropdownMenu.Item>
          </DropdownMenu.Content>
        </DropdownMenu>
        <span data-testid="menu-choice">Chosen: {chosen}</span>
      </Row>
      <Row label="ContextMenu">
        <ContextMenu>
          <ContextMenu.Trigger className="kit-gallery__context-area" tabIndex={0}>
            Right-click here
          </ContextMenu.Trigger>
          <ContextMenu.Content>
            <ContextMenu.Item onSelect={() => setChosen("Open")}>Open</ContextMenu.Item>
            <ContextMenu.Sub>
              <ContextMenu.SubTrigger>Share</ContextMenu.SubTrigger>
              <ContextMenu.SubContent>
                <ContextMenu.Item onSelect={() => setChosen("Copy link")}>
                  Copy link
                </ContextMenu.Item>
              </ContextMenu.SubContent>
            </ContextMenu.Sub>
            <ContextMenu.Separator />
            <ContextMenu.Item onSelect={() => setChosen("Delete")}>Delete</ContextMenu.Item>
          </ContextMenu.Content>
        </ContextMenu>
      </Row>
    </GallerySection>
  );
}

export function TooltipPopoverSection() {
  return (
    <GallerySection title="Tooltip and Popover">
      <Row>
        <Tooltip>
          <Tooltip.Trigger asChild>
            <ButtonIcon variant="secondary" icon={qvInfo} aria-label="About tooltips" />
          </Tooltip.Trigger>
          <Tooltip.Content>
            Opens after 300 ms of hover or focus
            <Tooltip.Arrow />
          </Tooltip.Content>
        </Tooltip>
        <Popover>
          <Popover.Trigger asChild>
            <Button variant="secondary">Open popover</Button>
          </Popover.Trigger>
          <Popover.Content className="kit-gallery__popover">
            <strong>Due date</strong>
            <p>A floating panel; Escape or a click outside closes it.</p>
            <Popover.Close asChild>
              <Button size="small">Close</Button>
            </Popover.Close>
            <Popover.Arrow />
          </Popover.Content>
        </Popover>
      </Row>
    </GallerySection>
  );
}

const TOASTS: Array<{ label: string; toast: ToastOptions }> = [
  {
    label: "Info toast",
    toast: { variant: "info", title: "Calendar", description: " synced with success" },
  },
  {
    label: "Success toast",
    toast: { variant: "success", title: "Changes saved" },
  },
  {
    label: "Error toast",
    toast: { variant: "error", title: "Error", description: "Failed to link pull request" },
  },
  {
    label: "Warning toast",
    toast: {
      variant: "warning",
      title: "Meeting past",
      description: "You can not join a past meeting.",
    },
  },
  {
    label: "Toast with action",
    toast: {
      variant: "info",
      title: "Task",
      description: "Task was successfully moved to Backlog",
      duration: Infinity,
      action: { text: "Open", onClick: () => undefined },
    },
  },
];

export function ToastSection() {
  const { showToast } = useDialog();
  const { copyToClipboard } = useClipboard();
  return (
    <GallerySection title="Toast">
      <Row>
        {TOASTS.map(({ label, toast }) => (
          <Button key={label} variant="secondary" onClick={() => showToast(toast)}>
            {label}
          </Button>
        ))}
        <Button variant="ghost" onClick={() => void copyToClipboard("https://example.invalid")}>
          Copy a link
        </Button>
      </Row>
    </GallerySection>
  );
}
