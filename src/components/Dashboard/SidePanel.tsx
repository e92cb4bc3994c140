import { Suspense } from "react";

import { lazyWithRetry } from "../../utils/startup/lazy-with-retry";
import { useDashboardStore } from "../stores";
import { PanelSkeleton } from "./AreaSkeleton";

const CalendarPanel = lazyWithRetry(() => import("./Calendar/CalendarPanel"));

/** The panel at the right of the dashboard, shown while the store names one (the agenda). */
export function SidePanel() {
  const slidebar = useDashboardStore((state) => state.slidebar);
  if (slidebar !== "calendar") return null;
  return (
    <aside className="dashboard-panel">
      <Suspense fallback={<PanelSkeleton />}>
        <CalendarPanel />
      </Suspense>
    </aside>
  );
}
