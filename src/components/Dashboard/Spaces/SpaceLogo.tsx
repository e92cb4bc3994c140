import { useState } from "react";
import { useTranslation } from "react-i18next";
import { Icon, qvCamera, qvImage, qvTrash } from "~/tindral";

import { ImageUpdate } from "../../basics/ImageUpdate/ImageUpdate";
import { usePictureChooser } from "../../basics/ImageUpdate/use-picture-chooser";
import { spaceLetter } from "./SpaceMark";

/**
 * A space's logo in its form: the logo, or the space's colour with the name's first letter (a
 * picture icon while there is no name). A click chooses a PNG or JPEG, which goes through the
 * cropper; a shown logo can be removed, which makes the value "".
 */
export function SpaceLogo({
  logo,
  name,
  color,
  onChange,
}: {
  logo: string;
  name: string;
  color: string;
  onChange: (logo: string) => void;
}) {
  const { t } = useTranslation();
  const [pending, setPending] = useState<string | null>(null);
  // A file that is no picture is ignored.
  const { open, chooser } = usePictureChooser(
    (picture) => picture && setPending(picture),
    "space-logo-file",
  );

  return (
    <div className="space-logo">
      <button
        type="button"
        className="space-logo__square"
        style={logo ? undefined : { background: color }}
        aria-label={t("spaces.choose_logo")}
        onClick={open}
      >
        {logo ? (
          <img src={logo} alt="" className="space-logo__picture" />
        ) : name.trim() ? (
          <span className="space-logo__letter">{spaceLetter(name)}</span>
        ) : (
          <Icon icon={qvImage} size="1xlarge" color="white" />
        )}
        <span className="space-logo__veil" aria-hidden>
          <Icon icon={qvCamera} size="large" color="white" />
        </span>
      </button>
      {logo && (
        <button
          type="button"
          className="space-logo__remove"
          aria-label={t("spaces.remove_logo")}
          onClick={() => onChange("")}
        >
          <Icon icon={qvTrash} size="xsmall" />
        </button>
      )}
      {chooser}
      <ImageUpdate
        image={pending}
        aspect={1}
        onAccept={onChange}
        onClear={() => setPending(null)}
      />
    </div>
  );
}
