import { ContextMenu as MenuPrimitive } from "radix-ui";
import type { ComponentPropsWithRef } from "react";
import { cx } from "../class-names";
import { qvChevronRight } from "../icons/interface-icons";
import { usePortalContainer } from "../portal-container";
import { Icon } from "./Icon";
import type { MenuVariant } from "./DropdownMenu";
import "./floating.css";

type ContentProps = ComponentPropsWithRef<typeof MenuPrimitive.Content> & { variant?: MenuVariant };

function ContextMenuContent({
  sideOffset = 5,
  alignOffset = -5,
  variant = "default",
  className,
  ...rest
}: ContentProps) {
  const container = usePortalContainer();
  return (
    <MenuPrimitive.Portal container={container}>
      <MenuPrimitive.Content
        sideOffset={sideOffset}
        alignOffset={alignOffset}
        collisionPadding={8}
        className={cx("tindral-floating", className)}
        data-variant={variant}
        {...rest}
      />
    </MenuPrimitive.Portal>
  );
}

function ContextMenuSubContent({
  sideOffset = 5,
  alignOffset = -5,
  variant = "default",
  className,
  ...rest
}: ComponentPropsWithRef<typeof MenuPrimitive.SubContent> & { variant?: MenuVariant }) {
  const container = usePortalContainer();
  return (
    <MenuPrimitive.Portal container={container}>
      <MenuPrimitive.SubContent
        sideOffset={sideOffset}
        alignOffset={alignOffset}
        collisionPadding={8}
        className={cx("tindral-floating", className)}
        data-variant={variant}
        {...rest}
      />
    </MenuPrimitive.Portal>
  );
}

function ContextMenuItem({ className, ...rest }: ComponentPropsWithRef<typeof MenuPrimitive.Item>) {
  return <MenuPrimitive.Item className={cx("tindral-menu__item", className)} {...rest} />;
}

function ContextMenuSubTrigger({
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

function ContextMenuSeparator({
  className,
  ...rest
}: ComponentPropsWithRef<typeof MenuPrimitive.Separator>) {
  return <MenuPrimitive.Separator className={cx("tindral-menu__separator", className)} {...rest} />;
}

function ContextMenuPortal(props: ComponentPropsWithRef<typeof MenuPrimitive.Portal>) {
  const container = usePortalContainer();
  return <MenuPrimitive.Portal container={container} {...props} />;
}

export const ContextMenu = Object.assign(
  (props: ComponentPropsWithRef<typeof MenuPrimitive.Root>) => <MenuPrimitive.Root {...props} />,
  {
    Trigger: MenuPrimitive.Trigger,
    Content: ContextMenuContent,
    Item: ContextMenuItem,
    Group: MenuPrimitive.Group,
    Sub: MenuPrimitive.Sub,
    SubTrigger: ContextMenuSubTrigger,
    SubContent: ContextMenuSubContent,
    Separator: ContextMenuSeparator,
    Portal: ContextMenuPortal,
  },
);
