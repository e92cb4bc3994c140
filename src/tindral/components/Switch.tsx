import { Switch as SwitchPrimitive } from "radix-ui";
import type { ComponentPropsWithRef } from "react";
import { cx } from "../class-names";
import "./Switch.css";

export interface SwitchProps extends ComponentPropsWithRef<typeof SwitchPrimitive.Root> {
  size?: "small" | "medium" | "large";
  shadow?: boolean;
}

export function Switch({ size = "medium", shadow = true, className, ...rest }: SwitchProps) {
  return (
    <SwitchPrimitive.Root
      className={cx("tindral-switch", className)}
      data-size={size}
      data-shadow={shadow || undefined}
      {...rest}
    >
      <SwitchPrimitive.Thumb className="tindral-switch__thumb" />
    </SwitchPrimitive.Root>
  );
}
