import { createContext, useContext, type ReactNode } from "react";
import type { ButtonVariant } from "../components/Button";
import type { ToastOptions } from "./toast-types";

export interface DialogButton {
  text: ReactNode;
  variant?: ButtonVariant;
  /** Receives the values of the two fields of a creation dialog (empty otherwise). */
  onClick?: (value: string, secondValue: string) => void;
}

export interface DialogOptions {
  /** "creation" adds a text field (and optionally a second one) above the buttons. */
  variant?: "creation" | "default";
  /** The header image: an element, or the address of a picture. */
  image?: ReactNode;
  title: ReactNode;
  body?: ReactNode;
  /** Placeholder of the first field of a creation dialog. */
  description?: string;
  /** Placeholder of the optional second field of a creation dialog. */
  secondInput?: string;
  /** Drawn second; "cancel" by default. */
  primary: DialogButton;
  /** Drawn first; "secondary" by default. */
  secondary?: DialogButton;
}

export interface DialogServices {
  openDialog: (options: DialogOptions) => void;
  closeDialog: () => void;
  showToast: (toast: ToastOptions) => void;
}

export const DialogContext = createContext<DialogServices | null>(null);

/** The theme provider's dialog and toast services. */
export function useDialog(): DialogServices {
  const services = useContext(DialogContext);
  if (!services) throw new Error("useDialog needs the Tindral ThemeProvider above it.");
  return services;
}
