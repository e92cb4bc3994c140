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
      // A language may have plural forms English has not ("few", "many"): each belongs to an
      // English plural key.
      const known = (key: string) =>
        english.has(key) || english.has(key.replace(/_(zero|one|two|few|many|other)$/, "_other"));
      expect(keysOf(TRANSLATIONS[code].global).filter((key) => !known(key))).toEqual([]);
    },
  );

  it.each(LANGUAGES)("counts members in $name with a plural form for every count", ({ code }) => {
    const instance = createI18n();
    void instance.changeLanguage(code);
    for (const count of [0, 1, 2, 3, 5, 21, 1.5]) {
      const text = instance.t("team.member_count", { count });
      expect(text).toContain(String(count));
      expect(text).not.toContain("member_count");
    }
  });

  it.each([
    [1, "1 Member"],
    [2, "2 Members"],
    [0, "0 Members"],
  ])("says %d members in English as %j", (count, text) => {
    expect(i18n.t("team.member_count", { count })).toBe(text);
  });

  it.each([
    [1, "1 člen"],
    [3, "3 členové"],
    [5, "5 členů"],
  ])("says %d members in Czech as %j", (count, text) => {
    const instance = createI18n();
    void instance.changeLanguage("cs");
    expect(instance.t("team.member_count", { count })).toBe(text);
  });

  it.each([
    ["de", "de"],
    ["klingon", "en"],
    [null, "en"],
  ])("applies the stored language %j as %j", async (stored, expected) => {
    await applyLanguage(stored);
    expect(i18n.language).toBe(expected);
  });
});
