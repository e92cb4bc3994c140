import type { ReactNode } from "react";
import { useTranslation } from "react-i18next";
import { Button } from "~/tindral";
import { FullInput, type FullInputProps } from "./FullInput";
import { useEnterToSubmit } from "./use-enter-to-submit";

export interface AuthFormProps {
  /** Runs on the submit button and on Enter pressed anywhere on the page outside a control. */
  onSubmit: () => void;
  submitLabel: string;
  submitDisabled: boolean;
  loading: boolean;
  /** The fields, and anything shown between them and the submit button. */
  children: ReactNode;
}

/** The form of the sign-in and sign-up pages: its fields over one full-width submit button. */
export function AuthForm({
  onSubmit,
  submitLabel,
  submitDisabled,
  loading,
  children,
}: AuthFormProps) {
  useEnterToSubmit(onSubmit);
  return (
    <form
      className="auth-form"
      // The pages check the fields themselves and say what is wrong in their own words.
      noValidate
      onSubmit={(event) => {
        event.preventDefault();
        onSubmit();
      }}
    >
      {children}
      <Button
        type="submit"
        variant="primary"
        size="large"
        width="full"
        className="auth-form__submit"
        disabled={submitDisabled}
        isLoading={loading}
      >
        {submitLabel}
      </Button>
    </form>
  );
}

export type EmailFieldProps = Omit<
  FullInputProps,
  "type" | "name" | "autoComplete" | "placeholder"
>;

/** The e-mail address field of the auth forms. */
export function EmailField(props: EmailFieldProps) {
  const { t } = useTranslation();
  return (
    <FullInput
      type="email"
      name="email"
      autoComplete="email"
      placeholder={t("auth.fields.email")}
      {...props}
    />
  );
}
