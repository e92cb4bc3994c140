import { useState, type KeyboardEvent } from "react";
import { useTranslation } from "react-i18next";
import { Button } from "../components/Button";
import { Dialog } from "../components/Dialog";
import { Input } from "../components/Input";
import type { DialogButton, DialogOptions } from "./dialog-context";
import "./SimpleDialog.css";

interface SimpleDialogProps {
  options: DialogOptions | null;
  onClose: () => void;
}

/** The one dialog of `openDialog`. Its fields start empty each time it opens. */
export function SimpleDialog({ options, onClose }: SimpleDialogProps) {
  return (
    <Dialog open={options !== null} onOpenChange={(open) => !open && onClose()}>
      {options && <SimpleDialogContent options={options} onClose={onClose} />}
    </Dialog>
  );
}

function SimpleDialogContent({
  options,
  onClose,
}: {
  options: DialogOptions;
  onClose: () => void;
}) {
  const { t } = useTranslation();
  const [value, setValue] = useState("");
  const [secondValue, setSecondValue] = useState("");
  const isCreation = options.variant === "creation";

  const run = (button: DialogButton | undefined) => {
    button?.onClick?.(value, secondValue);
    onClose();
  };
  const submitOnEnter = (event: KeyboardEvent<HTMLInputElement>) => {
    if (event.key !== "Enter" || event.nativeEvent.isComposing) return;
    event.preventDefault();
    run(options.primary);
  };

  return (
    <Dialog.Content className="tindral-simple-dialog" aria-describedby={undefined}>
      {options.image && (
        <div className="tindral-simple-dialog__image">
          {typeof options.image === "string" ? <img src={options.image} alt="" /> : options.image}
        </div>
      )}
      <Dialog.Title>{options.title}</Dialog.Title>
      {options.body && <div className="tindral-simple-dialog__body">{options.body}</div>}
      {isCreation && (
        <div className="tindral-simple-dialog__fields">
          <Input
            autoFocus
            value={value}
            onChange={(event) => setValue(event.target.value)}
            onKeyDown={submitOnEnter}
            placeholder={options.description || t("kit.dialog.placeholder")}
            aria-label={options.description || t("kit.dialog.placeholder")}
          />
          {options.secondInput !== undefined && (
            <Input
              value={secondValue}
              onChange={(event) => setSecondValue(event.target.value)}
              onKeyDown={submitOnEnter}
              placeholder={options.secondInput}
              aria-label={options.secondInput}
            />
          )}
        </div>
      )}
      <div className="tindral-simple-dialog__buttons">
        {options.secondary && (
          <Button
            variant={options.secondary.variant ?? "secondary"}
            onClick={() => run(options.secondary)}
          >
            {options.secondary.text}
          </Button>
        )}
        <Button variant={options.primary.variant ?? "cancel"} onClick={() => run(options.primary)}>
          {options.primary.text}
        </Button>
      </div>
    </Dialog.Content>
  );
}
