import { useTranslation } from "react-i18next";
import { Button, Skeleton } from "~/tindral";

/** In place of the board when a query fails. */
export function BoardError({ onRetry }: { onRetry: () => void }) {
  const { t } = useTranslation();
  return (
    <div className="board-error" role="alert">
      <img src="/images/background/oops.webp" alt="" width={160} height={120} />
      <h3>{t("board.error.title")}</h3>
      <p>{t("board.error.body")}</p>
      <Button onClick={onRetry}>{t("board.error.retry")}</Button>
    </div>
  );
}

const BLOCK_HEIGHTS = [60, 120, 80];

/** The first load: three rows of three grey blocks. */
export function BoardSkeleton() {
  const { t } = useTranslation();
  return (
    <div className="board-skeleton" role="status" aria-label={t("board.loading")}>
      {[0, 1, 2].map((row) => (
        <div key={row} className="board-skeleton__row">
          {BLOCK_HEIGHTS.map((height) => (
            <Skeleton key={height} height={height} />
          ))}
        </div>
      ))}
    </div>
  );
}

/** Over columns that stay in place while the board reloads. */
export function BoardOverlay() {
  const { t } = useTranslation();
  return (
    <div className="board-overlay" role="status" aria-label={t("board.loading")}>
      {[0, 1, 2, 3].map((column) => (
        <Skeleton key={column} className="board-overlay__column" />
      ))}
    </div>
  );
}
