/** Width over height of the cropped picture: 1 for avatars and project pictures, 3/2 for logos. */
export type CropAspect = 1 | 1.5;

export interface Size {
  width: number;
  height: number;
}

export interface Point {
  x: number;
  y: number;
}

/** A rectangle of the source picture, in its own pixels. */
export interface SourceRect {
  x: number;
  y: number;
  width: number;
  height: number;
}

export const CROP_AREA_PX = 400;
/** The frame leaves a margin inside the crop area so its edges stay visible. */
const FRAME_MARGIN_PX = 20;
export const MIN_ZOOM = 1;
export const MAX_ZOOM = 3;
export const ZOOM_STEP = 0.1;
/** Whatever the aspect, the accepted picture is drawn into a square of this side. */
export const OUTPUT_PX = 150;

/** The crop frame inside the crop area: as wide as it can be with the aspect kept. */
export function frameSize(aspect: CropAspect, area = CROP_AREA_PX): Size {
  const room = area - 2 * FRAME_MARGIN_PX;
  return aspect >= 1
    ? { width: room, height: room / aspect }
    : { width: room * aspect, height: room };
}

/** Screen pixels per picture pixel: at zoom 1 the picture just covers the frame. */
export function displayScale(picture: Size, frame: Size, zoom: number): number {
  return Math.max(frame.width / picture.width, frame.height / picture.height) * zoom;
}

/**
 * Keeps the frame covered: the picture's offset from the centred position (in screen pixels)
 * may move it no further than its overhang beyond the frame on each side.
 */
export function clampOffset(picture: Size, frame: Size, zoom: number, offset: Point): Point {
  const scale = displayScale(picture, frame, zoom);
  const slackX = (picture.width * scale - frame.width) / 2;
  const slackY = (picture.height * scale - frame.height) / 2;
  const clamp = (value: number, limit: number) => Math.min(limit, Math.max(-limit, value));
  return { x: clamp(offset.x, slackX), y: clamp(offset.y, slackY) };
}

/**
 * The part of the picture under the frame.
 * @param offset how far the picture was dragged from its centred position, in screen pixels
 * @returns the source rectangle, in the picture's pixels, that the frame shows
 */
export function cropRect(picture: Size, frame: Size, zoom: number, offset: Point): SourceRect {
  const scale = displayScale(picture, frame, zoom);
  const { x, y } = clampOffset(picture, frame, zoom, offset);
  const width = frame.width / scale;
  const height = frame.height / scale;
  return {
    x: (picture.width - width) / 2 - x / scale,
    y: (picture.height - height) / 2 - y / scale,
    width,
    height,
  };
}

/**
 * Draws the chosen part of a decoded picture into the output square.
 * @returns the square as a PNG data URL
 */
export function renderCrop(image: CanvasImageSource, rect: SourceRect): string {
  const canvas = document.createElement("canvas");
  canvas.width = OUTPUT_PX;
  canvas.height = OUTPUT_PX;
  const context = canvas.getContext("2d");
  if (!context) throw new Error("[ImageUpdate] The browser gave no 2D canvas to draw the crop.");
  context.drawImage(image, rect.x, rect.y, rect.width, rect.height, 0, 0, OUTPUT_PX, OUTPUT_PX);
  return canvas.toDataURL("image/png");
}
