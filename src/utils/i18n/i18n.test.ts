import { afterEach, describe, expect, it } from "vitest";
import { applyLanguage, createI18n, i18n, LANGUAGES, TRANSLATIONS } from ".";

function keysOf(table: object, prefix = ""): string[] {
  return Object.entries(table).flatMap(([key, value]) =>
    typeof value === "object" && value !== null
      ? keysOf(value, `${prefix}${key}.`)
      : [`${prefix}${key}`],
  );
}

describe("translations", () => {
  afterEach(async () => {
    await applyLanguage("en");
  });

  it("shows the English text for a key missing from the Czech table", async () => {
    const instance = createI18n();
    await instance.changeLanguage("cs");
    expect(instance.t("kit.close")).toBe("Zavřít");
    expect(keysOf(TRANSLATIONS.cs.global)).not.toContain("clipboard.failed_description");
    expect(instance.t("clipboard.failed_description")).toBe(
      "Could not copy to clipboard. Please try again or copy manually.",
    );
  });

  it("fills placeholders without escaping them", () => {
    expect(i18n.t("clipboard.copied_title", { name: "<Link & co>" })).toBe("<Link & co> copied");
  });

  it("uses a view's default text for a key no table has", () => {
    expect(i18n.t("nowhere.to_be_found", "Fallback text")).toBe("Fallback text");
  });

  it.each(LANGUAGES.filter((language) => language.code !== "en"))(
    "has no key in the $name table that the English reference lacks",
    ({ code }) => {
      const english = new Set(keysOf(TRANSLATIONS.en.global));
      expect(keysOf(TRANSLATIONS[code].global).filter((key) => !english.has(key))).toEqual([]);
    },
  );

  it.each([
    ["de", "de"],
    ["klingon", "en"],
    [null, "en"],
  ])("applies the stored language %j as %j", async (stored, expected) => {
    await applyLanguage(stored);
    expect(i18n.language).toBe(expected);
  });
});
