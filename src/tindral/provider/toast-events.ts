import type { ToastOptions } from "./toast-types";

/** The window event through which code outside the views raises a toast. */
export const SHOW_TOAST_EVENT = "showToast";

/** Raises a toast from anywhere; the theme provider shows it. */
export function dispatchToast(toast: ToastOptions, target: Window = window): void {
  target.dispatchEvent(new CustomEvent<ToastOptions>(SHOW_TOAST_EVENT, { detail: toast }));
}

export function isToastOptions(value: unknown): value is ToastOptions {
  return typeof value === "object" && value !== null && "variant" in value;
}
