import { useId, type KeyboardEvent } from "react";
import { useTranslation } from "react-i18next";
import { Input, type InputProps } from "~/tindral";
import "./FullInput.css";

export interface FullInputProps extends Omit<InputProps, "aria-label"> {
  /** Names the field for assistive technology; the placeholder by default. */
  label?: string;
  /** A text shows that text; `true` shows "Invalid input"; nothing keeps the line empty. */
  error?: string | boolean | null;
  /** Enter in the field calls it, and the key goes no further (no page-wide submit too). */
  onEnter?: () => void;
}

/** A text field with a fixed-height error line below it and a red border while in error. */
export function FullInput({
  label,
  error,
  onEnter,
  onKeyDown,
  className,
  ...rest
}: FullInputProps) {
  const { t } = useTranslation();
  const errorId = useId();
  const message = error === true ? t("auth.errors.invalid_input") : error || "";
  const handleKeyDown = (event: KeyboardEvent<HTMLInputElement>) => {
    onKeyDown?.(event);
    if (event.key !== "Enter" || !onEnter || event.nativeEvent.isComposing) return;
    event.preventDefault();
    event.stopPropagation();
    onEnter();
  };
  return (
    <div
      className={className ? `full-input ${className}` : "full-input"}
      data-error={!!message || undefined}
    >
      <Input
        aria-label={label ?? rest.placeholder}
        aria-invalid={!!message || undefined}
        aria-describedby={errorId}
        onKeyDown={handleKeyDown}
        {...rest}
      />
      <p id={errorId} className="full-input__error" aria-live="polite">
        {message}
      </p>
    </div>
  );
}
