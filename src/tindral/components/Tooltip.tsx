import { Tooltip as TooltipPrimitive } from "radix-ui";
import type { ComponentPropsWithRef } from "react";
import { cx } from "../class-names";
import { usePortalContainer } from "../portal-container";
import "./floating.css";
import "./Tooltip.css";

/** Tooltips open after this many milliseconds of hover or focus. */
export const TOOLTIP_DELAY_MS = 300;

function TooltipRoot({
  delayDuration = TOOLTIP_DELAY_MS,
  ...rest
}: ComponentPropsWithRef<typeof TooltipPrimitive.Root>) {
  // Each tooltip brings its own provider, so no view has to remember to mount one.
  return (
    <TooltipPrimitive.Provider delayDuration={delayDuration}>
      <TooltipPrimitive.Root delayDuration={delayDuration} {...rest} />
    </TooltipPrimitive.Provider>
  );
}

function TooltipContent({
  side = "top",
  sideOffset = 5,
  align = "center",
  alignOffset = 0,
  className,
  ...rest
}: ComponentPropsWithRef<typeof TooltipPrimitive.Content>) {
  const container = usePortalContainer();
  return (
    <TooltipPrimitive.Portal container={container}>
      <TooltipPrimitive.Content
        side={side}
        sideOffset={sideOffset}
        align={align}
        alignOffset={alignOffset}
        collisionPadding={8}
        className={cx("tindral-tooltip", className)}
        {...rest}
      />
    </TooltipPrimitive.Portal>
  );
}

function TooltipArrow({
  className,
  ...rest
}: ComponentPropsWithRef<typeof TooltipPrimitive.Arrow>) {
  return <TooltipPrimitive.Arrow className={cx("tindral-tooltip__arrow", className)} {...rest} />;
}

export const Tooltip = Object.assign(TooltipRoot, {
  Trigger: TooltipPrimitive.Trigger,
  Content: TooltipContent,
  Arrow: TooltipArrow,
});
