import { useCallback, useEffect, useRef, useState } from "react";
import type { ToastOptions } from "./toast-types";

export interface QueuedToast {
  id: number;
  options: ToastOptions;
  open: boolean;
}

/** Time a closed toast stays mounted so that its closing animation can run. */
const REMOVE_AFTER_CLOSE_MS = 300;

/** The toasts on screen, in order of arrival; each reports its close exactly once. */
export function useToastQueue() {
  const [toasts, setToasts] = useState<QueuedToast[]>([]);
  const nextId = useRef(1);
  const closed = useRef(new Set<number>());
  // The toasts as last rendered, for a dismissal that arrives from outside React.
  const latest = useRef<QueuedToast[]>([]);
  useEffect(() => {
    latest.current = toasts;
  }, [toasts]);

  const show = useCallback((options: ToastOptions) => {
    const id = nextId.current++;
    setToasts((current) => [...current, { id, options, open: true }]);
    return id;
  }, []);

  const close = useCallback((toast: QueuedToast) => {
    if (closed.current.has(toast.id)) return;
    closed.current.add(toast.id);
    setToasts((current) =>
      current.map((entry) => (entry.id === toast.id ? { ...entry, open: false } : entry)),
    );
    window.setTimeout(() => {
      closed.current.delete(toast.id);
      setToasts((current) => current.filter((entry) => entry.id !== toast.id));
    }, REMOVE_AFTER_CLOSE_MS);
    toast.options.onClose?.();
  }, []);

  /** Closes the open toasts raised with `key`, each reporting its close as usual. */
  const dismiss = useCallback(
    (key: string) => {
      for (const toast of latest.current) {
        if (toast.open && toast.options.key === key) close(toast);
      }
    },
    [close],
  );

  return { toasts, show, close, dismiss };
}
