import type { ComponentPropsWithRef } from "react";
import { useTranslation } from "react-i18next";
import { cx } from "../class-names";
import { qvClose } from "../icons/interface-icons";
import { SENSITIVE_CLASS } from "../sensitive";
import { Icon } from "./Icon";
import { Spinner } from "./Spinner";
import "./Input.css";

export interface InputProps extends Omit<ComponentPropsWithRef<"input">, "size"> {
  /** "small" is 32, "medium" 44 and "large" 56 pixels high. */
  fontSize?: "small" | "medium" | "large";
  variant?: "default";
  isLoading?: boolean;
  /** When given, a clear button at the right end calls it. */
  clear?: () => void;
  /** Keeps the value out of session replays; always on for passwords. */
  sensitive?: boolean;
}

export function Input({
  fontSize = "medium",
  variant = "default",
  isLoading = false,
  clear,
  sensitive = false,
  className,
  type = "text",
  ...rest
}: InputProps) {
  const { t } = useTranslation();
  const isSensitive = sensitive || type === "password";
  return (
    <div
      className={cx("tindral-input", className)}
      data-font-size={fontSize}
      data-variant={variant}
      data-disabled={rest.disabled || undefined}
    >
      <input
        type={type}
        className={cx("tindral-input__field", isSensitive && SENSITIVE_CLASS)}
        data-sensitive={isSensitive || undefined}
        aria-busy={isLoading || undefined}
        {...rest}
      />
      {isLoading && (
        <span className="tindral-input__adornment" role="status" aria-label={t("kit.loading")}>
          <Spinner size="small" />
        </span>
      )}
      {clear && !isLoading && (
        <button
          type="button"
          className="tindral-input__clear"
          onClick={clear}
          aria-label={t("kit.clear")}
          disabled={rest.disabled}
        >
          <Icon icon={qvClose} size="small" />
        </button>
      )}
    </div>
  );
}
