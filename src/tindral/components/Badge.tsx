import type { ComponentPropsWithRef } from "react";
import { cx } from "../class-names";
import "./Badge.css";

export type BadgeVariant = "default" | "blue" | "red" | "grey" | "green" | "yellow";
export type BadgeSize = "2xsmall" | "xsmall" | "small" | "medium" | "large";

export interface BadgeProps extends ComponentPropsWithRef<"span"> {
  variant?: BadgeVariant;
  size?: BadgeSize;
}

export function Badge({ variant = "default", size = "medium", className, ...rest }: BadgeProps) {
  return (
    <span
      className={cx("tindral-badge", className)}
      data-variant={variant}
      data-size={size}
      {...rest}
    />
  );
}
