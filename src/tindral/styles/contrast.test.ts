import { readFileSync } from "node:fs";
import path from "node:path";
import { describe, expect, it } from "vitest";

// The style sheet itself is read, so the guard follows whatever the tokens become.
const TOKENS = readFileSync(path.join(import.meta.dirname, "tokens.css"), "utf8");

/** The variables a rule block declares, by the selector that opens it. */
function variablesOf(selector: string): Record<string, string> {
  const start = TOKENS.indexOf(selector);
  if (start === -1) throw new Error(`no rule for ${selector} in tokens.css`);
  const block = TOKENS.slice(TOKENS.indexOf("{", start) + 1, TOKENS.indexOf("}", start));
  return Object.fromEntries(
    [...block.matchAll(/--([\w-]+):\s*(#[0-9a-f]{6})\b/gi)].map(([, name, value]) => [
      name,
      value.toLowerCase(),
    ]),
  );
}

const fixed = variablesOf(":root {\n  /* Fixed colours");
const THEMES = {
  light: { ...fixed, ...variablesOf('[data-theme="light"] {') },
  dark: { ...fixed, ...variablesOf('[data-theme="dark"] {') },
};

function luminance(hex: string): number {
  const [r, g, b] = [1, 3, 5].map((at) => {
    const channel = parseInt(hex.slice(at, at + 2), 16) / 255;
    return channel <= 0.03928 ? channel / 12.92 : ((channel + 0.055) / 1.055) ** 2.4;
  });
  return 0.2126 * r + 0.7152 * g + 0.0722 * b;
}

/** The WCAG contrast ratio of two opaque colours. */
function contrast(a: string, b: string): number {
  const [light, dark] = [luminance(a), luminance(b)].sort((x, y) => y - x);
  return (light + 0.05) / (dark + 0.05);
}

describe("the theme's text colours", () => {
  it("computes the known ratios: the brand cyan under white text is far too light", () => {
    expect(contrast("#ffffff", "#000000")).toBeCloseTo(21, 5);
    expect(contrast("#ffffff", fixed.blue)).toBeLessThan(2.1);
  });

  const pairs = (["light", "dark"] as const).flatMap((mode) => {
    const theme = THEMES[mode];
    return [
      [mode, "white on blue-strong (primary buttons)", theme.white, theme["blue-strong"]],
      [mode, "white on blue-strong-hover", theme.white, theme["blue-strong-hover"]],
      [mode, "white on red-strong (destructive buttons)", theme.white, theme["red-strong"]],
      [mode, "white on red-strong-hover", theme.white, theme["red-strong-hover"]],
      [mode, "blue-text (links) on bg-1", theme["blue-text"], theme["bg-1"]],
      [mode, "blue-text (links) on bg-2", theme["blue-text"], theme["bg-2"]],
      [mode, "red-text (errors) on bg-1", theme["red-text"], theme["bg-1"]],
      [mode, "placeholders on bg-1", theme["text-placeholder"], theme["bg-1"]],
      [mode, "placeholders on bg-2", theme["text-placeholder"], theme["bg-2"]],
      [mode, "secondary text on bg-1", theme["text-2"], theme["bg-1"]],
    ] as const;
  });

  it.each(pairs)("%s: %s reads at 4.5:1 or more", (_mode, _pair, text, background) => {
    expect(text).toMatch(/^#[0-9a-f]{6}$/);
    expect(background).toMatch(/^#[0-9a-f]{6}$/);
    expect(contrast(text, background)).toBeGreaterThanOrEqual(4.5);
  });
});
