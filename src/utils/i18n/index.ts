import i18next, { type i18n as I18n } from "i18next";
import { initReactI18next } from "react-i18next";
import cs from "./locales/cs.json";
import de from "./locales/de.json";
import en from "./locales/en.json";
import es from "./locales/es.json";
import fr from "./locales/fr.json";
import it from "./locales/it.json";
import ja from "./locales/ja.json";
import ko from "./locales/ko.json";
import pt from "./locales/pt.json";
import vi from "./locales/vi.json";

/** The languages of the interface, with the name the language selector shows for each. */
export const LANGUAGES = [
  { code: "en", name: "English" },
  { code: "es", name: "Español" },
  { code: "it", name: "Italiano" },
  { code: "fr", name: "Français" },
  { code: "de", name: "Deutsch" },
  { code: "pt", name: "Português" },
  { code: "vi", name: "Tiếng Việt" },
  { code: "ja", name: "日本語" },
  { code: "ko", name: "한국어" },
  { code: "cs", name: "Čeština" },
] as const;

export type LanguageCode = (typeof LANGUAGES)[number]["code"];

export const NAMESPACE = "global";
export const FALLBACK_LANGUAGE: LanguageCode = "en";

/** Every table is bundled with the client; no translation is fetched. */
export const TRANSLATIONS: Record<LanguageCode, { [NAMESPACE]: object }> = {
  en: { global: en },
  es: { global: es },
  it: { global: it },
  fr: { global: fr },
  de: { global: de },
  pt: { global: pt },
  vi: { global: vi },
  ja: { global: ja },
  ko: { global: ko },
  cs: { global: cs },
};

/**
 * Builds a ready translation instance.
 * @param debug logs the translation layer's diagnostics (development builds)
 * @param resources the tables; the bundled ones unless a test brings its own
 */
export function createI18n(debug = false, resources: typeof TRANSLATIONS = TRANSLATIONS): I18n {
  const instance = i18next.createInstance();
  void instance.use(initReactI18next).init({
    resources,
    lng: FALLBACK_LANGUAGE,
    fallbackLng: FALLBACK_LANGUAGE,
    supportedLngs: LANGUAGES.map((language) => language.code),
    ns: [NAMESPACE],
    defaultNS: NAMESPACE,
    keySeparator: ".",
    // Placeholders are filled as they are; React escapes the text it renders.
    interpolation: { escapeValue: false },
    returnNull: false,
    initAsync: false,
    debug,
  });
  return instance;
}

export function isLanguageCode(value: unknown): value is LanguageCode {
  return LANGUAGES.some((language) => language.code === value);
}

/** The page's translation instance, started when this module loads. */
export const i18n = createI18n(import.meta.env.DEV && import.meta.env.MODE !== "test");

/** Applies a user's stored language; anything not in the table leaves English. */
export function applyLanguage(language: string | null | undefined): Promise<unknown> {
  return i18n.changeLanguage(isLanguageCode(language) ? language : FALLBACK_LANGUAGE);
}
