import { isValidElement, type ReactNode } from "react";
import { Icon } from "../components/Icon";
import { Toast } from "../components/Toast";
import type { IconDrawing } from "../icons/drawing";
import { qvLogo } from "../icons/brand-icons";
import type { QueuedToast } from "./use-toast-queue";
import { DEFAULT_TOAST_DURATION_MS } from "./toast-types";

interface ToastStackProps {
  toasts: QueuedToast[];
  onClose: (toast: QueuedToast) => void;
}

/** The toasts of the theme provider, stacked in order of arrival. */
export function ToastStack({ toasts, onClose }: ToastStackProps) {
  return toasts.map((toast) => {
    const { variant, icon, title, description, duration, action } = toast.options;
    return (
      <Toast
        key={toast.id}
        variant={variant}
        open={toast.open}
        duration={duration ?? DEFAULT_TOAST_DURATION_MS}
        onOpenChange={(open) => {
          if (!open) onClose(toast);
        }}
      >
        <span className="tindral-toast__icon">{renderIcon(icon)}</span>
        {title !== undefined && title !== "" && <Toast.Title>{title}</Toast.Title>}
        {description !== undefined && description !== "" && (
          <Toast.Description>{description}</Toast.Description>
        )}
        {action && (
          <Toast.Action altText={action.text} onClick={action.onClick}>
            {action.text}
          </Toast.Action>
        )}
        <Toast.Close />
      </Toast>
    );
  });
}

function renderIcon(icon: ReactNode | IconDrawing): ReactNode {
  if (icon === undefined || icon === null) return <Icon icon={qvLogo} color="green" size="large" />;
  if (isIconDrawing(icon)) return <Icon icon={icon} size="large" />;
  return icon;
}

function isIconDrawing(value: unknown): value is IconDrawing {
  return (
    typeof value === "object" &&
    value !== null &&
    !isValidElement(value) &&
    "kind" in value &&
    "body" in value
  );
}
