import { afterEach, describe, expect, it } from "vitest";
import { applyLanguage, createI18n, i18n, LANGUAGES, NAMESPACE, TRANSLATIONS } from ".";

function keysOf(table: object, prefix = ""): string[] {
  return Object.entries(table).flatMap(([key, value]) =>
    typeof value === "object" && value !== null
      ? keysOf(value, `${prefix}${key}.`)
      : [`${prefix}${key}`],
  );
}

function textAt(table: object, key: string): unknown {
  return key
    .split(".")
    .reduce<unknown>(
      (node, part) =>
        node && typeof node === "object" ? (node as Record<string, unknown>)[part] : undefined,
      table,
    );
}

const PLURAL_SUFFIX = /_(zero|one|two|few|many|other)$/;

/** The keys a language needs for one English key: a plural key needs each form of its rules. */
function neededKeys(englishKey: string, code: string): string[] {
  if (!PLURAL_SUFFIX.test(englishKey)) return [englishKey];
  const base = englishKey.replace(PLURAL_SUFFIX, "");
  return new Intl.PluralRules(code)
    .resolvedOptions()
    .pluralCategories.map((form) => `${base}_${form}`);
}

/** The placeholders and markup tags of a text, which a translation must keep as they are. */
function fixedParts(text: string): string[] {
  return [...text.matchAll(/\{\{\s*\w+\s*\}\}|<\/?\w+>/g)].map(([part]) => part).sort();
}

describe("translations", () => {
  afterEach(async () => {
    await applyLanguage("en");
  });

  it("shows the English text for a key missing from the Czech table", async () => {
    // Every shipped key is translated, so the gap is made for this test.
    const instance = createI18n(false, {
      ...TRANSLATIONS,
      en: {
        [NAMESPACE]: { ...TRANSLATIONS.en.global, probe: { english_only: "Only in English" } },
      },
    });
    await instance.changeLanguage("cs");
    expect(instance.t("kit.close")).toBe("Zavřít");
    expect(instance.t("probe.english_only")).toBe("Only in English");
  });

  it.each(LANGUAGES.filter((language) => language.code !== "en"))(
    "has a text in the $name table for every English key",
    ({ code }) => {
      const table = TRANSLATIONS[code].global;
      const missing = keysOf(TRANSLATIONS.en.global)
        .flatMap((key) => neededKeys(key, code))
        .filter((key) => {
          const text = textAt(table, key);
          return typeof text !== "string" || text.trim() === "";
        });
      expect([...new Set(missing)]).toEqual([]);
    },
  );

  it.each(LANGUAGES.filter((language) => language.code !== "en"))(
    "keeps every placeholder and tag of the English texts in the $name table",
    ({ code }) => {
      const table = TRANSLATIONS[code].global;
      const broken = keysOf(TRANSLATIONS.en.global).flatMap((key) => {
        const english = fixedParts(String(textAt(TRANSLATIONS.en.global, key)));
        return neededKeys(key, code)
          .filter((own) => typeof textAt(table, own) === "string")
          .filter((own) => {
            const parts = fixedParts(String(textAt(table, own)));
            // A form for one item may say "one" in words instead of showing the count.
            const spelled = /_(one|zero)$/.test(own) && english.includes("{{count}}");
            const expected = spelled ? english.filter((part) => part !== "{{count}}") : english;
            return (
              JSON.stringify(spelled ? parts.filter((part) => part !== "{{count}}") : parts) !==
              JSON.stringify(expected)
            );
          });
      });
      expect(broken).toEqual([]);
    },
  );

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
