import { Popover as PopoverPrimitive } from "radix-ui";
import type { ComponentPropsWithRef } from "react";
import { cx } from "../class-names";
import { usePortalContainer } from "../portal-container";
import "./floating.css";

function PopoverContent({
  sideOffset = 4,
  className,
  ...rest
}: ComponentPropsWithRef<typeof PopoverPrimitive.Content>) {
  const container = usePortalContainer();
  return (
    <PopoverPrimitive.Portal container={container}>
      <PopoverPrimitive.Content
        sideOffset={sideOffset}
        collisionPadding={8}
        className={cx("tindral-floating", "tindral-popover", className)}
        {...rest}
      />
    </PopoverPrimitive.Portal>
  );
}

function PopoverArrow({
  className,
  ...rest
}: ComponentPropsWithRef<typeof PopoverPrimitive.Arrow>) {
  return <PopoverPrimitive.Arrow className={cx("tindral-floating__arrow", className)} {...rest} />;
}

export const Popover = Object.assign(
  (props: ComponentPropsWithRef<typeof PopoverPrimitive.Root>) => (
    <PopoverPrimitive.Root {...props} />
  ),
  {
    Trigger: PopoverPrimitive.Trigger,
    Content: PopoverContent,
    Close: PopoverPrimitive.Close,
    Arrow: PopoverArrow,
    Anchor: PopoverPrimitive.Anchor,
  },
);
