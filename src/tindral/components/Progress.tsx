import { Progress as ProgressPrimitive } from "radix-ui";
import type { ComponentPropsWithRef } from "react";
import { useTranslation } from "react-i18next";
import { cx } from "../class-names";
import "./Progress.css";

export interface ProgressBarProps extends ComponentPropsWithRef<typeof ProgressPrimitive.Root> {
  value?: number;
  max?: number;
}

function ProgressBar({ value = 50, max = 100, className, ...rest }: ProgressBarProps) {
  const share = clampShare(value, max);
  return (
    <ProgressPrimitive.Root
      className={cx("tindral-progress", className)}
      value={value}
      max={max}
      {...rest}
    >
      <ProgressPrimitive.Indicator
        className="tindral-progress__fill"
        style={{ transform: `translateX(-${100 - share * 100}%)` }}
      />
    </ProgressPrimitive.Root>
  );
}

/** Four jumping dots: the loading sign where no amount is known. */
function ProgressBalls({ className, ...rest }: ComponentPropsWithRef<"span">) {
  const { t } = useTranslation();
  return (
    <span
      className={cx("tindral-progress-balls", className)}
      role="status"
      aria-label={t("kit.loading")}
      {...rest}
    >
      <span />
      <span />
      <span />
      <span />
    </span>
  );
}

export interface ProgressRingProps extends Omit<ComponentPropsWithRef<"div">, "children"> {
  value?: number;
  max?: number;
  /** Outer size in pixels. */
  size?: number;
  strokeWidth?: number;
  /** Shows the percentage in the middle. */
  percent?: boolean;
}

function ProgressRing({
  value = 0,
  max = 100,
  size = 80,
  strokeWidth = 6,
  percent = true,
  className,
  style,
  ...rest
}: ProgressRingProps) {
  const share = clampShare(value, max);
  const radius = (size - strokeWidth) / 2;
  const circumference = 2 * Math.PI * radius;
  return (
    <div
      className={cx("tindral-progress-ring", className)}
      role="progressbar"
      aria-valuemin={0}
      aria-valuemax={max}
      aria-valuenow={value}
      style={{ width: size, height: size, ...style }}
      {...rest}
    >
      <svg width={size} height={size} viewBox={`0 0 ${size} ${size}`} aria-hidden="true">
        <circle
          className="tindral-progress-ring__track"
          cx={size / 2}
          cy={size / 2}
          r={radius}
          strokeWidth={strokeWidth}
        />
        <circle
          className="tindral-progress-ring__fill"
          cx={size / 2}
          cy={size / 2}
          r={radius}
          strokeWidth={strokeWidth}
          strokeDasharray={circumference}
          strokeDashoffset={circumference * (1 - share)}
          transform={`rotate(-90 ${size / 2} ${size / 2})`}
        />
      </svg>
      {percent && <span className="tindral-progress-ring__label">{Math.round(share * 100)}%</span>}
    </div>
  );
}

function clampShare(value: number, max: number): number {
  if (!(max > 0)) return 0;
  return Math.min(1, Math.max(0, value / max));
}

export const Progress = Object.assign(ProgressBar, {
  Bar: ProgressBar,
  Balls: ProgressBalls,
  Ring: ProgressRing,
});
