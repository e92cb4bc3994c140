import type { ComponentPropsWithRef, ReactNode } from "react";
import { cx } from "../class-names";
import type { IconDrawing } from "../icons/drawing";
import { Icon, type IconSize } from "./Icon";
import { Spinner } from "./Spinner";
import "./Button.css";

export type ButtonIconVariant = "primary" | "secondary" | "ghost" | "dark";
export type ButtonIconSize = "2xsmall" | "xsmall" | "small" | "medium" | "large";

export interface ButtonIconProps extends ComponentPropsWithRef<"button"> {
  variant?: ButtonIconVariant;
  size?: ButtonIconSize;
  shadow?: boolean;
  isLoading?: boolean;
  icon?: IconDrawing;
  /** Drawn in a small red circle over the top right corner; nothing when empty or zero. */
  badge?: ReactNode;
}

export function ButtonIcon({
  variant = "primary",
  size = "medium",
  shadow = true,
  isLoading = false,
  icon,
  badge,
  disabled,
  type = "button",
  className,
  children,
  ...rest
}: ButtonIconProps) {
  const iconSize: IconSize = size;
  const showBadge = badge !== undefined && badge !== null && badge !== false && badge !== 0;
  return (
    <button
      type={type}
      className={cx("tindral-button-icon", className)}
      data-variant={variant}
      data-size={size}
      data-shadow={shadow || undefined}
      data-loading={isLoading || undefined}
      disabled={disabled || isLoading}
      aria-busy={isLoading || undefined}
      {...rest}
    >
      {isLoading ? (
        <Spinner size={iconSize} />
      ) : (
        <>
          {icon && <Icon icon={icon} size={iconSize} />}
          {children}
        </>
      )}
      {showBadge && <span className="tindral-button-icon__badge">{badge}</span>}
    </button>
  );
}
