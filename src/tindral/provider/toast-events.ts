import type { ToastOptions } from "./toast-types";

/** The window event through which code outside the views raises a toast. */
export const SHOW_TOAST_EVENT = "showToast";

/** The window event through which code outside the views takes a named toast away. */
export const DISMISS_TOAST_EVENT = "dismissToast";

/** Closes every toast on screen raised with `key`, such as a hint that no longer applies. */
export function dismissToast(key: string, target: Window = window): void {
  target.dispatchEvent(new CustomEvent<string>(DISMISS_TOAST_EVENT, { detail: key }));
}

/** Raises a toast from anywhere; the theme provider shows it. */
export function dispatchToast(toast: ToastOptions, target: Window = window): void {
  target.dispatchEvent(new CustomEvent<ToastOptions>(SHOW_TOAST_EVENT, { detail: toast }));
}

export function isToastOptions(value: unknown): value is ToastOptions {
  return typeof value === "object" && value !== null && "variant" in value;
}
