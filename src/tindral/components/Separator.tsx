import { Separator as SeparatorPrimitive } from "radix-ui";
import type { ComponentPropsWithRef } from "react";
import { cx } from "../class-names";
import { colors, type ColorToken } from "../theme";

export interface SeparatorProps extends ComponentPropsWithRef<typeof SeparatorPrimitive.Root> {
  thickness?: string;
  color?: ColorToken;
}

export function Separator({
  orientation = "horizontal",
  thickness = "1px",
  color = "primaryBorder",
  className,
  style,
  ...rest
}: SeparatorProps) {
  const size =
    orientation === "horizontal"
      ? { width: "100%", height: thickness }
      : { width: thickness, alignSelf: "stretch" };
  return (
    <SeparatorPrimitive.Root
      orientation={orientation}
      className={cx("tindral-separator", className)}
      style={{ flexShrink: 0, background: colors[color], ...size, ...style }}
      {...rest}
    />
  );
}
