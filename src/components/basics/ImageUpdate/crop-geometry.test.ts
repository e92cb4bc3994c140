import { describe, expect, it } from "vitest";

import { clampOffset, cropRect, frameSize } from "./crop-geometry";

const WIDE = { width: 1200, height: 800 };

describe("crop geometry", () => {
  it.each([
    // aspect, zoom, offset, expected source rectangle
    [1, 1, { x: 0, y: 0 }, { x: 200, y: 0, width: 800, height: 800 }],
    [1, 2, { x: 0, y: 0 }, { x: 400, y: 200, width: 400, height: 400 }],
    // Dragged right by 90 screen pixels at zoom 1 (scale 360/800): the frame looks 200 px further left.
    [1, 1, { x: 90, y: 0 }, { x: 0, y: 0, width: 800, height: 800 }],
    // Dragged further than the picture reaches: held at the edge.
    [1, 1, { x: 500, y: 40 }, { x: 0, y: 0, width: 800, height: 800 }],
    [1.5, 1, { x: 0, y: 0 }, { x: 0, y: 0, width: 1200, height: 800 }],
    [1.5, 3, { x: 0, y: 0 }, { x: 400, y: 266.667, width: 400, height: 266.667 }],
  ] as const)("aspect %d at zoom %d dragged %o shows %o", (aspect, zoom, offset, expected) => {
    const rect = cropRect(WIDE, frameSize(aspect), zoom, offset);
    for (const key of ["x", "y", "width", "height"] as const) {
      expect(rect[key]).toBeCloseTo(expected[key], 2);
    }
  });

  it("keeps the frame inside the picture whatever the drag", () => {
    const frame = frameSize(1);
    for (const zoom of [1, 1.7, 3]) {
      for (const offset of [
        { x: -9999, y: 9999 },
        { x: 9999, y: -9999 },
      ]) {
        const rect = cropRect(WIDE, frame, zoom, offset);
        expect(rect.x).toBeGreaterThanOrEqual(-1e-9);
        expect(rect.y).toBeGreaterThanOrEqual(-1e-9);
        expect(rect.x + rect.width).toBeLessThanOrEqual(WIDE.width + 1e-9);
        expect(rect.y + rect.height).toBeLessThanOrEqual(WIDE.height + 1e-9);
      }
    }
    expect(clampOffset(WIDE, frame, 1, { x: 0, y: 50 })).toEqual({ x: 0, y: 0 });
  });
});
