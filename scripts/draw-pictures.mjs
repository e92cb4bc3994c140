#!/usr/bin/env node
// Draws the raster pictures under public/images from their SVG sources under art/images, through
// Chromium's canvas (PNG and WebP keep their transparency). The build does not run it: run it by
// hand after changing a source and commit both.
//
//   node scripts/draw-pictures.mjs            every picture
//   node scripts/draw-pictures.mjs oops       only the pictures whose source path contains "oops"
import { mkdir, readFile, writeFile } from "node:fs/promises";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { chromium } from "playwright-core";

// The drawing function runs in the page, which has these.
/* global Image, document */

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "..");
const sourceDir = path.join(root, "art/images");
const outputDir = path.join(root, "public/images");

/** One raster per source, drawn at twice the size it is shown at so it stays sharp on HiDPI. */
const PICTURES = [
  ...Array.from({ length: 12 }, (_, index) => ({
    source: `basiced/IconDefined${index + 1}.svg`,
    output: `basiced/IconDefined${index + 1}.png`,
    width: 48,
    height: 48,
  })),
  { source: "basiced/Noprojects.svg", output: "basiced/Noprojects.png", width: 440, height: 320 },
  { source: "background/oops.svg", output: "background/oops.webp", width: 480, height: 360 },
  { source: "team-default.svg", output: "team-default.png", width: 128, height: 128 },
];

/** Lossy WebP at this quality keeps the flat areas clean and the file a few kilobytes. */
const WEBP_QUALITY = 0.9;

const MEDIA_TYPES = { ".png": "image/png", ".webp": "image/webp" };

async function draw(page, picture) {
  const svg = await readFile(path.join(sourceDir, picture.source));
  const type = MEDIA_TYPES[path.extname(picture.output)];
  if (!type) throw new Error(`${picture.output}: only .png and .webp are drawn`);
  const dataUrl = await page.evaluate(
    async ({ source, width, height, type, quality }) => {
      const image = new Image();
      image.src = `data:image/svg+xml;base64,${source}`;
      await image.decode();
      const canvas = document.createElement("canvas");
      canvas.width = width;
      canvas.height = height;
      canvas.getContext("2d").drawImage(image, 0, 0, width, height);
      return canvas.toDataURL(type, quality);
    },
    { ...picture, source: svg.toString("base64"), type, quality: WEBP_QUALITY },
  );
  // A canvas that cannot write the asked type falls back to PNG; refuse that rather than ship it.
  if (!dataUrl.startsWith(`data:${type};base64,`)) {
    throw new Error(`${picture.output}: Chromium did not encode ${type}`);
  }
  const bytes = Buffer.from(dataUrl.slice(dataUrl.indexOf(",") + 1), "base64");
  const target = path.join(outputDir, picture.output);
  await mkdir(path.dirname(target), { recursive: true });
  await writeFile(target, bytes);
  console.log(
    `${path.relative(root, target)}  ${picture.width}x${picture.height}  ${bytes.length} B`,
  );
}

const filter = process.argv[2] ?? "";
const chosen = PICTURES.filter((picture) => picture.source.includes(filter));
if (chosen.length === 0) throw new Error(`no picture source contains "${filter}"`);

const browser = await chromium.launch({
  executablePath: process.env.QUORVIA_CHROMIUM ?? "/usr/bin/chromium",
  args: ["--no-sandbox", "--disable-gpu"],
});
try {
  const page = await browser.newPage();
  for (const picture of chosen) await draw(page, picture);
} finally {
  await browser.close();
}
