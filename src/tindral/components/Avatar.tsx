import { Avatar as AvatarPrimitive } from "radix-ui";
import type { ComponentPropsWithRef } from "react";
import { cx } from "../class-names";
import "./Avatar.css";

export type AvatarVariant = "default" | "primary" | "secondary";
export type AvatarSize = "3xsmall" | "2xsmall" | "xsmall" | "small" | "medium" | "large" | "xlarge";

export interface AvatarProps extends ComponentPropsWithRef<typeof AvatarPrimitive.Root> {
  /** "default" has a thin border, "primary" none, "secondary" a thick border of the page colour. */
  variant?: AvatarVariant;
  size?: AvatarSize;
}

function AvatarRoot({ variant = "default", size = "medium", className, ...rest }: AvatarProps) {
  return (
    <AvatarPrimitive.Root
      className={cx("tindral-avatar", className)}
      data-variant={variant}
      data-size={size}
      {...rest}
    />
  );
}

function AvatarImage({ className, ...rest }: ComponentPropsWithRef<typeof AvatarPrimitive.Image>) {
  return <AvatarPrimitive.Image className={cx("tindral-avatar__image", className)} {...rest} />;
}

/** Shown while the image is missing, loading or broken; as a rule a first letter on a colour. */
function AvatarFallback({
  className,
  ...rest
}: ComponentPropsWithRef<typeof AvatarPrimitive.Fallback>) {
  return (
    <AvatarPrimitive.Fallback className={cx("tindral-avatar__fallback", className)} {...rest} />
  );
}

export const Avatar = Object.assign(AvatarRoot, {
  Image: AvatarImage,
  Fallback: AvatarFallback,
});
