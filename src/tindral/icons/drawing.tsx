import type { ReactElement } from "react";

/**
 * "line" icons are one-colour strokes; "duo" icons add a faint fill of the same colour;
 * "multi" icons carry their own colours (logos, file types, outside services).
 */
export type IconKind = "line" | "duo" | "multi";

export interface IconDrawing {
  readonly name: string;
  readonly kind: IconKind;
  readonly body: ReactElement;
}

/** A one-colour drawing from one path on the 24 by 24 grid. */
export function line(name: string, d: string): IconDrawing {
  return { name, kind: "line", body: <path d={d} /> };
}

/** A two-colour drawing: `fill` is painted faintly under the `stroke` outline. */
export function duo(name: string, fill: string, stroke: string): IconDrawing {
  return {
    name,
    kind: "duo",
    body: (
      <>
        <path d={fill} fill="currentColor" fillOpacity={0.22} stroke="none" />
        <path d={stroke} />
      </>
    ),
  };
}

export function multi(name: string, body: ReactElement): IconDrawing {
  return { name, kind: "multi", body };
}

/** Path text of a circle, for composing drawings from one path. */
export function circle(cx: number, cy: number, r: number): string {
  return `M${cx - r} ${cy}a${r} ${r} 0 1 0 ${2 * r} 0a${r} ${r} 0 1 0 ${-2 * r} 0`;
}

/** Path text of a rectangle with rounded corners. */
export function rect(x: number, y: number, w: number, h: number, r = 0): string {
  if (r === 0) return `M${x} ${y}h${w}v${h}h${-w}z`;
  return (
    `M${x + r} ${y}h${w - 2 * r}a${r} ${r} 0 0 1 ${r} ${r}v${h - 2 * r}` +
    `a${r} ${r} 0 0 1 ${-r} ${r}h${-(w - 2 * r)}a${r} ${r} 0 0 1 ${-r} ${-r}` +
    `v${-(h - 2 * r)}a${r} ${r} 0 0 1 ${r} ${-r}z`
  );
}

/** A dot drawn by the round line cap of a zero-length stroke. */
export function dot(x: number, y: number): string {
  return `M${x} ${y}h.01`;
}
