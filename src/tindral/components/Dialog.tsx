import { Dialog as DialogPrimitive } from "radix-ui";
import { useEffect, type ComponentPropsWithRef } from "react";
import { useTranslation } from "react-i18next";
import { cx } from "../class-names";
import { qvClose } from "../icons/interface-icons";
import { usePortalContainer } from "../portal-container";
import { Icon } from "./Icon";
import "./Dialog.css";

export type DialogVariant = "light" | "dark" | "none";

export interface DialogContentProps extends ComponentPropsWithRef<typeof DialogPrimitive.Content> {
  /** "light": light overlay and a bordered box; "dark": dark overlay; "none": no overlay. */
  variant?: DialogVariant;
  /** Shows the close button at the top right. */
  enableClose?: boolean;
  /** Called each time the content opens. */
  onOpen?: () => void;
}

function DialogContent({
  variant = "light",
  enableClose = true,
  onOpen,
  className,
  children,
  ...rest
}: DialogContentProps) {
  const { t } = useTranslation();
  const container = usePortalContainer();
  useEffect(() => {
    onOpen?.();
    // Content mounts when the dialog opens; only that moment matters.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, []);
  return (
    <DialogPrimitive.Portal container={container}>
      {variant !== "none" && (
        <DialogPrimitive.Overlay className="tindral-dialog__overlay" data-variant={variant} />
      )}
      <DialogPrimitive.Content
        className={cx("tindral-dialog__content", className)}
        data-variant={variant}
        {...rest}
      >
        {children}
        {enableClose && (
          <DialogPrimitive.Close className="tindral-dialog__close" aria-label={t("kit.close")}>
            <Icon icon={qvClose} size="small" />
          </DialogPrimitive.Close>
        )}
      </DialogPrimitive.Content>
    </DialogPrimitive.Portal>
  );
}

function DialogTitle({ className, ...rest }: ComponentPropsWithRef<typeof DialogPrimitive.Title>) {
  return <DialogPrimitive.Title className={cx("tindral-dialog__title", className)} {...rest} />;
}

function DialogDescription({
  className,
  ...rest
}: ComponentPropsWithRef<typeof DialogPrimitive.Description>) {
  return (
    <DialogPrimitive.Description
      className={cx("tindral-dialog__description", className)}
      {...rest}
    />
  );
}

export const Dialog = Object.assign(
  (props: ComponentPropsWithRef<typeof DialogPrimitive.Root>) => (
    <DialogPrimitive.Root {...props} />
  ),
  {
    Trigger: DialogPrimitive.Trigger,
    Content: DialogContent,
    Title: DialogTitle,
    Description: DialogDescription,
    Close: DialogPrimitive.Close,
  },
);
