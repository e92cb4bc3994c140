import { DropdownMenu as MenuPrimitive } from "radix-ui";
import type { ComponentPropsWithRef } from "react";
import { cx } from "../class-names";
import { qvChevronRight } from "../icons/interface-icons";
import { usePortalContainer } from "../portal-container";
import { Icon } from "./Icon";
import "./floating.css";

export type MenuVariant = "default" | "dark";

function DropdownMenuRoot({
  modal = false,
  ...rest
}: ComponentPropsWithRef<typeof MenuPrimitive.Root>) {
  return <MenuPrimitive.Root modal={modal} {...rest} />;
}

export interface DropdownMenuContentProps extends Omit<
  ComponentPropsWithRef<typeof MenuPrimitive.Content>,
  "side"
> {
  /** The side of the trigger to open on. */
  position?: "top" | "right" | "bottom" | "left";
  /** As wide as the trigger. */
  fullWidth?: boolean;
  variant?: MenuVariant;
}

function DropdownMenuContent({
  position = "right",
  align = "start",
  sideOffset = 0,
  alignOffset = 0,
  fullWidth = false,
  variant = "default",
  className,
  ...rest
}: DropdownMenuContentProps) {
  const container = usePortalContainer();
  return (
    <MenuPrimitive.Portal container={container}>
      <MenuPrimitive.Content
        side={position}
        align={align}
        sideOffset={sideOffset}
        alignOffset={alignOffset}
        collisionPadding={8}
        className={cx("tindral-floating", className)}
        data-variant={variant}
        data-full-width={fullWidth || undefined}
        {...rest}
      />
    </MenuPrimitive.Portal>
  );
}

export interface DropdownMenuItemProps extends ComponentPropsWithRef<typeof MenuPrimitive.Item> {
  version?: "list";
}

function DropdownMenuItem({ version = "list", className, ...rest }: DropdownMenuItemProps) {
  return (
    <MenuPrimitive.Item
      className={cx("tindral-menu__item", className)}
      data-version={version}
      {...rest}
    />
  );
}

function DropdownMenuSubTrigger({
  className,
  children,
  ...rest
}: ComponentPropsWithRef<typeof MenuPrimitive.SubTrigger>) {
  return (
    <MenuPrimitive.SubTrigger className={cx("tindral-menu__item", className)} {...rest}>
      {children}
      <Icon icon={qvChevronRight} size="small" className="tindral-menu__chevron" />
    </MenuPrimitive.SubTrigger>
  );
}

function DropdownMenuSubContent({
  variant = "default",
  className,
  ...rest
}: ComponentPropsWithRef<typeof MenuPrimitive.SubContent> & { variant?: MenuVariant }) {
  const container = usePortalContainer();
  return (
    <MenuPrimitive.Portal container={container}>
      <MenuPrimitive.SubContent
        collisionPadding={8}
        className={cx("tindral-floating", className)}
        data-variant={variant}
        {...rest}
      />
    </MenuPrimitive.Portal>
  );
}

function DropdownMenuSeparator({
  className,
  ...rest
}: ComponentPropsWithRef<typeof MenuPrimitive.Separator>) {
  return <MenuPrimitive.Separator className={cx("tindral-menu__separator", className)} {...rest} />;
}

function DropdownMenuLabel({
  className,
  ...rest
}: ComponentPropsWithRef<typeof MenuPrimitive.Label>) {
  return <MenuPrimitive.Label className={cx("tindral-menu__label", className)} {...rest} />;
}

export const DropdownMenu = Object.assign(DropdownMenuRoot, {
  Trigger: MenuPrimitive.Trigger,
  Content: DropdownMenuContent,
  Item: DropdownMenuItem,
  Group: MenuPrimitive.Group,
  Label: DropdownMenuLabel,
  Separator: DropdownMenuSeparator,
  Sub: MenuPrimitive.Sub,
  SubTrigger: DropdownMenuSubTrigger,
  SubContent: DropdownMenuSubContent,
  Portal: MenuPrimitive.Portal,
});
