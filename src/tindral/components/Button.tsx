import type { ComponentPropsWithRef, ReactNode } from "react";
import { cx } from "../class-names";
import { Spinner } from "./Spinner";
import "./Button.css";

export type ButtonVariant = "primary" | "secondary" | "cancel" | "ghost" | "hover" | "link";
export type ButtonSize = "small" | "medium" | "large";

export interface ButtonProps extends ComponentPropsWithRef<"button"> {
  variant?: ButtonVariant;
  size?: ButtonSize;
  /** "loose" gives wider side padding. */
  fit?: "tight" | "loose";
  /** "rounded" is a pill, "squared" has a small radius. */
  version?: "rounded" | "squared";
  width?: "fit" | "full" | "auto";
  isActive?: boolean;
  isLoading?: boolean;
  /** Stacks the content vertically. */
  display?: boolean;
  startAdornment?: ReactNode;
  endAdornment?: ReactNode;
}

export function Button({
  variant = "primary",
  size = "medium",
  fit = "tight",
  version = "rounded",
  width = "fit",
  isActive = false,
  isLoading = false,
  display = false,
  startAdornment,
  endAdornment,
  disabled,
  type = "button",
  className,
  children,
  ...rest
}: ButtonProps) {
  return (
    <button
      type={type}
      className={cx("tindral-button", className)}
      data-variant={variant}
      data-size={size}
      data-fit={fit}
      data-version={version}
      data-width={width}
      data-active={isActive || undefined}
      data-loading={isLoading || undefined}
      data-display={display || undefined}
      disabled={disabled || isLoading}
      aria-busy={isLoading || undefined}
      {...rest}
    >
      <span className="tindral-button__content">
        {startAdornment}
        {children}
        {endAdornment}
      </span>
      {isLoading && (
        <span className="tindral-button__spinner">
          <Spinner />
        </span>
      )}
    </button>
  );
}
