import { useRef, type ReactElement } from "react";
import { PICTURE_TYPES, readPicture } from "./read-picture";

/**
 * A hidden file chooser for a picture that goes to the cropper: render `chooser` anywhere and
 * call `open` from the control that should pick a file.
 * @param onPicture gets the chosen file as a data URL, or null for a file that is no picture
 * @param testId the input's data-testid, for tests that set files on it
 */
export function usePictureChooser(
  onPicture: (dataUrl: string | null) => void,
  testId: string,
): { open: () => void; chooser: ReactElement } {
  const input = useRef<HTMLInputElement>(null);
  const chooser = (
    <input
      ref={input}
      type="file"
      accept={PICTURE_TYPES}
      hidden
      data-testid={testId}
      onChange={(event) => {
        const file = event.target.files?.[0];
        // The same file chosen again must still fire a change.
        event.target.value = "";
        if (file) {
          void readPicture(file).then(onPicture, (error: unknown) =>
            console.error("Reading the picture failed:", error),
          );
        }
      }}
    />
  );
  return { open: () => input.current?.click(), chooser };
}
