import { readdirSync, readFileSync } from "node:fs";
import path from "node:path";
import { describe, expect, it } from "vitest";
import { stateIconImage } from "./js/types";
import { DEFAULT_TEAM_LOGO } from "./utils/optimistic/record-builders";

// Every picture the client names under "/images/" must be a file in public/, which the build
// copies as it is: a missing one only shows as a broken image on the screen that uses it.

const sourceDir = import.meta.dirname;
const publicDir = path.resolve(sourceDir, "../public");

/** The client's sources. Tests are left out: one may name a missing picture on purpose. */
function sourceFiles(): string[] {
  return readdirSync(sourceDir, { recursive: true, withFileTypes: true })
    .filter((entry) => entry.isFile() && /\.(tsx?|css)$/.test(entry.name))
    .filter((entry) => !/\.test\.tsx?$/.test(entry.name))
    .map((entry) => path.join(entry.parentPath, entry.name));
}

/** "/images/..." opening a string, a template or a CSS url(), up to where it closes. */
const PICTURE_REFERENCE = /["'`(](\/images\/[^"'`)\s]*)/g;

/**
 * A reference with a `${...}` in it, or one without a file extension that code completes
 * with `+`, is a path built at run time; its stem is the text before the variable part.
 */
function builtStem(reference: string): string | undefined {
  const variable = reference.indexOf("${");
  if (variable !== -1) return reference.slice(0, variable);
  return /\.[a-z0-9]+$/i.test(reference) ? undefined : reference;
}

function references() {
  const written = new Set<string>();
  const stems = new Set<string>();
  for (const file of sourceFiles()) {
    for (const match of readFileSync(file, "utf8").matchAll(PICTURE_REFERENCE)) {
      const stem = builtStem(match[1]);
      if (stem === undefined) written.add(match[1]);
      else stems.add(stem);
    }
  }
  return { written: [...written].sort(), stems: [...stems].sort() };
}

const range = (first: number, last: number) =>
  Array.from({ length: last - first + 1 }, (_, index) => first + index);

/** Every path that code can build from each stem. */
const BUILT_PATHS: Record<string, string[]> = {
  "/images/basiced/IconDefined": range(1, 12).map(stateIconImage),
  // An empty board column shows the picture of its position, the fifth from 5 on.
  "/images/collages/StateTask": range(1, 5).map((k) => `/images/collages/StateTask${k}.svg`),
};

/** The first bytes of each kind of picture, to catch a file named for another kind. */
const SIGNATURES: Record<string, (bytes: Buffer) => boolean> = {
  ".png": (bytes) => bytes.subarray(0, 8).equals(Buffer.from("89504e470d0a1a0a", "hex")),
  ".webp": (bytes) =>
    bytes.toString("latin1", 0, 4) === "RIFF" && bytes.toString("latin1", 8, 12) === "WEBP",
  ".svg": (bytes) => /^(<\?xml[^>]*>\s*)?<svg[\s>]/.test(bytes.toString("utf8", 0, 200)),
};

const found = references();

describe("pictures under /images", () => {
  it("finds the references it checks", () => {
    expect(found.written).toContain(DEFAULT_TEAM_LOGO);
    expect(found.stems).toContain("/images/basiced/IconDefined");
  });

  it("knows every path the client builds at run time", () => {
    const unknown = found.stems.filter((stem) => !(stem in BUILT_PATHS));
    // A new stem needs its paths listed in BUILT_PATHS, so that each of them is checked.
    expect(unknown).toEqual([]);
  });

  it.each([...new Set([...found.written, ...Object.values(BUILT_PATHS).flat()])])(
    "%s is a picture in public/",
    (picture) => {
      const file = path.join(publicDir, picture);
      const matchesKind = SIGNATURES[path.extname(picture)];
      expect(matchesKind, `no check for the kind of ${picture}`).toBeDefined();
      expect(matchesKind(readFileSync(file)), `${picture} is not a ${path.extname(picture)}`).toBe(
        true,
      );
    },
  );
});
