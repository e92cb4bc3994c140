import { useTranslation } from "react-i18next";
import { Skeleton } from "~/tindral";
import "./AreaSkeleton.css";

/** Minimum heights of the dashboard areas while their code loads, in pixels. */
export const AREA_SKELETON_HEIGHTS = {
  tasks: 575,
  profile: 600,
  docs: 400,
  files: 400,
  meets: 400,
  overviewDocs: 335,
} as const;

export type SkeletonArea = keyof typeof AREA_SKELETON_HEIGHTS;

/** A header bar with two buttons over three rows. */
export function AreaSkeleton({ area }: { area: SkeletonArea }) {
  const { t } = useTranslation();
  return (
    <div
      className="area-skeleton"
      style={{ minHeight: AREA_SKELETON_HEIGHTS[area] }}
      role="status"
      aria-label={t("kit.loading")}
      data-area={area}
    >
      <div className="area-skeleton__header">
        <Skeleton width={160} height={20} />
        <span className="area-skeleton__buttons">
          <Skeleton width={72} height={28} />
          <Skeleton width={72} height={28} />
        </span>
      </div>
      {[0, 1, 2].map((row) => (
        <Skeleton key={row} height={40} />
      ))}
    </div>
  );
}

/** Four alternating message bubbles over an input box. */
export function ChatSkeleton() {
  const { t } = useTranslation();
  return (
    <div className="chat-skeleton" role="status" aria-label={t("kit.loading")}>
      {[0, 1, 2, 3].map((bubble) => (
        <Skeleton
          key={bubble}
          className={bubble % 2 ? "chat-skeleton__bubble--own" : "chat-skeleton__bubble"}
          width="60%"
          height={44}
        />
      ))}
      <Skeleton className="chat-skeleton__input" height={48} />
    </div>
  );
}

/** The side panel while its code loads: a header over three rows, as tall as the panel. */
export function PanelSkeleton() {
  const { t } = useTranslation();
  return (
    <div className="area-skeleton panel-skeleton" role="status" aria-label={t("kit.loading")}>
      <Skeleton width={120} height={20} />
      {[0, 1, 2].map((row) => (
        <Skeleton key={row} height={40} />
      ))}
    </div>
  );
}
