import type { ReactNode } from "react";
import type { ToastVariant } from "../components/Toast";
import type { IconDrawing } from "../icons/drawing";

export interface ToastAction {
  text: string;
  onClick: () => void;
}

export interface ToastOptions {
  variant: ToastVariant;
  /** Defaults to the product logo in green. */
  icon?: ReactNode | IconDrawing;
  title: ReactNode;
  description?: ReactNode;
  /** Milliseconds; 5000 by default. `Infinity` keeps the toast until it is closed. */
  duration?: number;
  /** Pressing it runs `onClick` and closes the toast. */
  action?: ToastAction;
  /** Called once when the toast closes by time-out or by the user. */
  onClose?: () => void;
  /** Names the toast, so that `dismissToast` can take it away before its time. */
  key?: string;
}

export const DEFAULT_TOAST_DURATION_MS = 5000;
