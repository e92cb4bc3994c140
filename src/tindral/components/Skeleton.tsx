import type { ComponentPropsWithRef, CSSProperties } from "react";
import { cx } from "../class-names";
import "./Skeleton.css";

export interface SkeletonProps extends ComponentPropsWithRef<"div"> {
  width?: CSSProperties["width"];
  height?: CSSProperties["height"];
  /** Fills the width and height of its parent. */
  full?: boolean;
}

export function Skeleton({
  width,
  height,
  full = false,
  className,
  style,
  ...rest
}: SkeletonProps) {
  return (
    <div
      className={cx("tindral-skeleton", className)}
      aria-hidden="true"
      style={full ? { width: "100%", height: "100%", ...style } : { width, height, ...style }}
      {...rest}
    />
  );
}
