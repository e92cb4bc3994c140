import { Checkbox as CheckboxPrimitive } from "radix-ui";
import type { ComponentPropsWithRef } from "react";
import { cx } from "../class-names";
import { qvCheck, qvMinus } from "../icons/interface-icons";
import { Icon } from "./Icon";
import "./Checkbox.css";

export interface CheckboxProps extends ComponentPropsWithRef<typeof CheckboxPrimitive.Root> {
  size?: "small" | "medium" | "large";
}

export function Checkbox({ size = "medium", className, ...rest }: CheckboxProps) {
  return (
    <CheckboxPrimitive.Root
      className={cx("tindral-checkbox", className)}
      data-size={size}
      {...rest}
    >
      <CheckboxPrimitive.Indicator className="tindral-checkbox__indicator">
        <Icon icon={rest.checked === "indeterminate" ? qvMinus : qvCheck} strokeWidth={3} />
      </CheckboxPrimitive.Indicator>
    </CheckboxPrimitive.Root>
  );
}
