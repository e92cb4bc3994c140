import { useCallback, useEffect, useMemo, useState, type ReactNode } from "react";
import { Toast } from "../components/Toast";
import { DialogContext, type DialogOptions, type DialogServices } from "./dialog-context";
import { SimpleDialog } from "./SimpleDialog";
import { ToastStack } from "./ToastStack";
import { DISMISS_TOAST_EVENT, isToastOptions, SHOW_TOAST_EVENT } from "./toast-events";
import { useToastQueue } from "./use-toast-queue";

/**
 * Page-wide services of the kit: toasts (also raised by the window event "showToast") and the
 * simple dialog of `openDialog`, both reachable through `useDialog`.
 */
export function ThemeProvider({ children }: { children: ReactNode }) {
  const { toasts, show, close, dismiss } = useToastQueue();
  // The serial gives each opening fresh fields, even when one dialog replaces another.
  const [dialog, setDialog] = useState<{ options: DialogOptions; serial: number } | null>(null);

  const showToast = useCallback((toast: Parameters<typeof show>[0]) => void show(toast), [show]);
  const closeDialog = useCallback(() => setDialog(null), []);
  const openDialog = useCallback(
    (options: DialogOptions) =>
      setDialog((current) => ({ options, serial: (current?.serial ?? 0) + 1 })),
    [],
  );

  useEffect(() => {
    const onShowToast = (event: Event) => {
      const detail = (event as CustomEvent<unknown>).detail;
      if (isToastOptions(detail)) showToast(detail);
    };
    const onDismissToast = (event: Event) => {
      const detail = (event as CustomEvent<unknown>).detail;
      if (typeof detail === "string") dismiss(detail);
    };
    window.addEventListener(SHOW_TOAST_EVENT, onShowToast);
    window.addEventListener(DISMISS_TOAST_EVENT, onDismissToast);
    return () => {
      window.removeEventListener(SHOW_TOAST_EVENT, onShowToast);
      window.removeEventListener(DISMISS_TOAST_EVENT, onDismissToast);
    };
  }, [showToast, dismiss]);

  const services = useMemo<DialogServices>(
    () => ({ openDialog, closeDialog, showToast }),
    [openDialog, closeDialog, showToast],
  );

  return (
    <DialogContext.Provider value={services}>
      <Toast.Provider>
        {children}
        <SimpleDialog
          key={dialog?.serial}
          options={dialog?.options ?? null}
          onClose={closeDialog}
        />
        <ToastStack toasts={toasts} onClose={close} />
        <Toast.Viewport />
      </Toast.Provider>
    </DialogContext.Provider>
  );
}
