import type { CSSProperties, SVGProps } from "react";
import { cx } from "../class-names";
import type { IconDrawing } from "../icons/drawing";
import { colors } from "../theme";
import "./Icon.css";

export const ICON_SIZES = {
  "2xsmall": 10,
  xsmall: 12,
  small: 14,
  medium: 16,
  large: 18,
  xlarge: 21,
  "1xlarge": 28,
  "2xlarge": 30,
  "3xlarge": 32,
} as const;

export type IconSize = keyof typeof ICON_SIZES;

export const ICON_COLORS = [
  "current",
  "primaryText",
  "secondaryText",
  "tertiaryText",
  "grey",
  "charcoal",
  "blue",
  "white",
  "green",
  "red",
  "yellow",
] as const;

export type IconColor = (typeof ICON_COLORS)[number];

export interface IconProps extends Omit<SVGProps<SVGSVGElement>, "color"> {
  icon: IconDrawing;
  size?: IconSize;
  color?: IconColor;
  animate?: "none" | "spin";
  preventShrink?: boolean;
  /** Names the icon for assistive technology; without it the icon is decorative. */
  label?: string;
}

const STROKE_DEFAULTS: SVGProps<SVGSVGElement> = {
  fill: "none",
  stroke: "currentColor",
  strokeWidth: 2,
  strokeLinecap: "round",
  strokeLinejoin: "round",
};

export function Icon({
  icon,
  size = "medium",
  color = "current",
  animate = "none",
  preventShrink = false,
  label,
  className,
  style,
  ...rest
}: IconProps) {
  const pixels = ICON_SIZES[size];
  const colorStyle: CSSProperties | undefined =
    color === "current" ? undefined : { color: colors[color] };
  return (
    <svg
      viewBox="0 0 24 24"
      width={pixels}
      height={pixels}
      {...(icon.kind === "multi" ? {} : STROKE_DEFAULTS)}
      className={cx("tindral-icon", className)}
      data-icon={icon.name}
      data-animate={animate}
      data-prevent-shrink={preventShrink || undefined}
      style={{ ...colorStyle, ...style }}
      role={label ? "img" : undefined}
      aria-label={label}
      aria-hidden={label ? undefined : true}
      focusable="false"
      {...rest}
    >
      {icon.body}
    </svg>
  );
}
