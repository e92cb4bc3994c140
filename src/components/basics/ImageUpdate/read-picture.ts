/** The file types the choosers offer. */
export const PICTURE_TYPES = "image/png,image/jpeg";

/**
 * Reads a chosen file as a data URL for the cropper.
 * @returns the data URL, or null for a file whose media type is not a picture's
 */
export function readPicture(file: File): Promise<string | null> {
  if (!file.type.includes("image")) return Promise.resolve(null);
  return new Promise((resolve, reject) => {
    const reader = new FileReader();
    reader.onload = () => resolve(typeof reader.result === "string" ? reader.result : null);
    reader.onerror = () => reject(reader.error ?? new Error("the file could not be read"));
    reader.readAsDataURL(file);
  });
}
