import { Toast as ToastPrimitive } from "radix-ui";
import type { ComponentPropsWithRef } from "react";
import { createPortal } from "react-dom";
import { useTranslation } from "react-i18next";
import { cx } from "../class-names";
import { qvClose } from "../icons/interface-icons";
import { usePortalContainer } from "../portal-container";
import { Icon } from "./Icon";
import "./Toast.css";

export type ToastVariant = "info" | "success" | "error" | "warning";

export interface ToastProps extends ComponentPropsWithRef<typeof ToastPrimitive.Root> {
  /** The colour of the left edge: blue, green, red or yellow. */
  variant?: ToastVariant;
}

function ToastRoot({ variant = "info", className, ...rest }: ToastProps) {
  return (
    <ToastPrimitive.Root
      className={cx("tindral-toast", className)}
      data-variant={variant}
      {...rest}
    />
  );
}

function ToastProvider({
  swipeDirection = "right",
  ...rest
}: ComponentPropsWithRef<typeof ToastPrimitive.Provider>) {
  const { t } = useTranslation();
  // The label starts what a screen reader announces for each toast.
  return (
    <ToastPrimitive.Provider
      swipeDirection={swipeDirection}
      label={t("kit.toast.label")}
      {...rest}
    />
  );
}

function ToastViewport({
  className,
  ...rest
}: ComponentPropsWithRef<typeof ToastPrimitive.Viewport>) {
  const { t } = useTranslation();
  const container = usePortalContainer();
  const viewport = (
    <ToastPrimitive.Viewport
      className={cx("tindral-toast-viewport", className)}
      // The kit fills in "{hotkey}" with the key that moves the focus to the toasts.
      label={t("kit.toast.viewport_label")}
      {...rest}
    />
  );
  // The viewport is positioned fixed; in another window it must live in that window's body.
  return container ? createPortal(viewport, container) : viewport;
}

function ToastTitle({ className, ...rest }: ComponentPropsWithRef<typeof ToastPrimitive.Title>) {
  return <ToastPrimitive.Title className={cx("tindral-toast__title", className)} {...rest} />;
}

function ToastDescription({
  className,
  ...rest
}: ComponentPropsWithRef<typeof ToastPrimitive.Description>) {
  return (
    <ToastPrimitive.Description className={cx("tindral-toast__description", className)} {...rest} />
  );
}

function ToastAction({ className, ...rest }: ComponentPropsWithRef<typeof ToastPrimitive.Action>) {
  return <ToastPrimitive.Action className={cx("tindral-toast__action", className)} {...rest} />;
}

function ToastClose({
  className,
  children,
  ...rest
}: ComponentPropsWithRef<typeof ToastPrimitive.Close>) {
  const { t } = useTranslation();
  return (
    <ToastPrimitive.Close
      className={cx("tindral-toast__close", className)}
      aria-label={t("kit.close")}
      {...rest}
    >
      {children ?? <Icon icon={qvClose} size="small" />}
    </ToastPrimitive.Close>
  );
}

export const Toast = Object.assign(ToastRoot, {
  Provider: ToastProvider,
  Viewport: ToastViewport,
  Title: ToastTitle,
  Description: ToastDescription,
  Action: ToastAction,
  Close: ToastClose,
});
