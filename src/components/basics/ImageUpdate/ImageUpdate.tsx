import { useRef, useState, type PointerEvent } from "react";
import { useTranslation } from "react-i18next";
import { Button, Dialog } from "~/tindral";

import {
  clampOffset,
  cropRect,
  CROP_AREA_PX,
  displayScale,
  frameSize,
  MAX_ZOOM,
  MIN_ZOOM,
  renderCrop,
  ZOOM_STEP,
  type CropAspect,
  type Point,
  type Size,
} from "./crop-geometry";
import "./ImageUpdate.css";

export interface ImageUpdateProps {
  /** The pending picture as a data URL; the dialog is open while there is one. */
  image: string | null;
  /** 1 for avatars and project pictures, 1.5 (3:2) for team logos. */
  aspect: CropAspect;
  /** Receives the chosen area as a 150 by 150 PNG data URL. */
  onAccept: (png: string) => void;
  /** Drops the pending picture; also called after `onAccept`, which closes the dialog. */
  onClear: () => void;
}

const CENTRED: Point = { x: 0, y: 0 };

/** The crop area: the picture under a fixed frame, dragged to place it and zoomed by a slider. */
function CropArea({
  image,
  aspect,
  onDecoded,
  onFailed,
  zoom,
  offset,
  onOffset,
}: {
  image: string;
  aspect: CropAspect;
  onDecoded: (picture: HTMLImageElement) => void;
  onFailed: () => void;
  zoom: number;
  offset: Point;
  onOffset: (offset: Point) => void;
}) {
  const [picture, setPicture] = useState<Size | null>(null);
  const drag = useRef<{ start: Point; from: Point } | null>(null);
  const frame = frameSize(aspect);

  const scale = picture ? displayScale(picture, frame, zoom) : 1;
  const startDrag = (event: PointerEvent<HTMLDivElement>) => {
    event.currentTarget.setPointerCapture(event.pointerId);
    drag.current = { start: { x: event.clientX, y: event.clientY }, from: offset };
  };
  const moveDrag = (event: PointerEvent<HTMLDivElement>) => {
    if (!drag.current || !picture) return;
    const { start, from } = drag.current;
    const next = { x: from.x + event.clientX - start.x, y: from.y + event.clientY - start.y };
    onOffset(clampOffset(picture, frame, zoom, next));
  };

  return (
    <div
      className="image-update__area"
      style={{ width: CROP_AREA_PX, height: CROP_AREA_PX }}
      onPointerDown={startDrag}
      onPointerMove={moveDrag}
      onPointerUp={() => (drag.current = null)}
      onPointerCancel={() => (drag.current = null)}
    >
      <img
        src={image}
        alt=""
        draggable={false}
        className="image-update__picture"
        style={
          picture
            ? {
                width: picture.width * scale,
                height: picture.height * scale,
                transform: `translate(-50%, -50%) translate(${offset.x}px, ${offset.y}px)`,
              }
            : { visibility: "hidden" }
        }
        onLoad={(event) => {
          const element = event.currentTarget;
          setPicture({ width: element.naturalWidth, height: element.naturalHeight });
          onDecoded(element);
        }}
        onError={onFailed}
      />
      <div
        className="image-update__frame"
        data-aspect={aspect === 1 ? "square" : "wide"}
        style={{ width: frame.width, height: frame.height }}
      />
    </div>
  );
}

/** One picture's cropping; mounted afresh for each picture, so each starts centred at zoom 1. */
function CropSession({ image, aspect, onAccept, onClear }: ImageUpdateProps & { image: string }) {
  const { t } = useTranslation();
  const [zoom, setZoom] = useState(MIN_ZOOM);
  const [offset, setOffset] = useState<Point>(CENTRED);
  const [decoded, setDecoded] = useState<HTMLImageElement | null>(null);
  const [failed, setFailed] = useState(false);

  const accept = () => {
    if (!decoded) return;
    const picture = { width: decoded.naturalWidth, height: decoded.naturalHeight };
    onAccept(renderCrop(decoded, cropRect(picture, frameSize(aspect), zoom, offset)));
    onClear();
  };

  const changeZoom = (next: number) => {
    setZoom(next);
    if (decoded) {
      const picture = { width: decoded.naturalWidth, height: decoded.naturalHeight };
      setOffset((current) => clampOffset(picture, frameSize(aspect), next, current));
    }
  };

  return (
    <>
      <CropArea
        image={image}
        aspect={aspect}
        zoom={zoom}
        offset={offset}
        onOffset={setOffset}
        onDecoded={setDecoded}
        onFailed={() => setFailed(true)}
      />
      {failed && (
        <p className="image-update__error" role="alert">
          {t("cropper.unreadable")}
        </p>
      )}
      <label className="image-update__zoom">
        <span>{t("cropper.zoom")}</span>
        <input
          type="range"
          min={MIN_ZOOM}
          max={MAX_ZOOM}
          step={ZOOM_STEP}
          value={zoom}
          onChange={(event) => changeZoom(Number(event.target.value))}
        />
      </label>
      <div className="image-update__buttons">
        <Button variant="secondary" onClick={onClear}>
          {t("cropper.discard")}
        </Button>
        <Button variant="primary" disabled={!decoded} onClick={accept}>
          {t("cropper.accept")}
        </Button>
      </div>
    </>
  );
}

/**
 * The picture cropper: opens while a picture is pending and hands on the chosen area as a
 * 150 by 150 PNG data URL, whatever the frame's aspect. A picture the browser cannot decode
 * cannot be accepted.
 */
export function ImageUpdate(props: ImageUpdateProps) {
  const { t } = useTranslation();
  const { image, onClear } = props;
  return (
    <Dialog open={image !== null} onOpenChange={(open) => !open && onClear()}>
      <Dialog.Content className="image-update" enableClose={false}>
        <Dialog.Title className="image-update__title">{t("cropper.title")}</Dialog.Title>
        <Dialog.Description className="image-update__hint">{t("cropper.hint")}</Dialog.Description>
        {image !== null && <CropSession key={image} {...props} image={image} />}
      </Dialog.Content>
    </Dialog>
  );
}
