import { createContext, useContext } from "react";

/**
 * The element into which floating layers (menus, context menus, tooltips, popovers, dialogs) are
 * placed. A view that renders into another window's document sets it to an element there, so
 * that its menus open in that window; null means the page's own body.
 */
export const PortalContainerContext = createContext<HTMLElement | null>(null);

export function usePortalContainer(): HTMLElement | undefined {
  return useContext(PortalContainerContext) ?? undefined;
}
