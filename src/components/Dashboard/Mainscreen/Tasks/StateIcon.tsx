import {
  Icon,
  qvArchive,
  qvBolt,
  qvCheckCircle,
  qvClock,
  qvFlag,
  qvHeart,
  qvInbox,
  qvRocket,
  qvSparkles,
  qvStar,
  qvTarget,
  qvUsers,
  type IconDrawing,
  type IconSize,
} from "~/tindral";

import { stateColor } from "../../../../js/types";

/** The twelve state pictures, by icon number. */
const STATE_DRAWINGS: readonly IconDrawing[] = [
  qvInbox,
  qvClock,
  qvBolt,
  qvCheckCircle,
  qvStar,
  qvTarget,
  qvRocket,
  qvFlag,
  qvArchive,
  qvHeart,
  qvSparkles,
  qvUsers,
];

export const STATE_ICON_COUNT = STATE_DRAWINGS.length;

/** A state icon outside 1 to 12 is drawn as icon 1 (on the colour of icon 6). */
export function stateDrawing(icon: number | null | undefined): IconDrawing {
  return typeof icon === "number" && icon >= 1 && icon <= 12
    ? STATE_DRAWINGS[icon - 1]
    : STATE_DRAWINGS[0];
}

/** A state's picture: white on a round background of the state's colour. */
export function StateIcon({
  icon,
  size = "small",
  shadow = false,
}: {
  icon: number | null | undefined;
  size?: IconSize;
  shadow?: boolean;
}) {
  const colour = stateColor(icon);
  return (
    <span
      className="state-icon"
      data-size={size}
      style={{ background: colour, boxShadow: shadow ? `0 2px 8px ${colour}99` : undefined }}
    >
      <Icon icon={stateDrawing(icon)} size={size} color="white" />
    </span>
  );
}
