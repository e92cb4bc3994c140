// A pseudo-language for tests: every text the tables give is wrapped in marks, so a text that
// shows without them on a rendered screen came from somewhere else (a literal in a component, a
// constant, a key missing from the tables).
import type { i18n as I18n, PostProcessorModule } from "i18next";

export const OPEN_MARK = "⟦";
export const CLOSE_MARK = "⟧";

const MARKED = new RegExp(`${OPEN_MARK}[^${OPEN_MARK}${CLOSE_MARK}]*${CLOSE_MARK}`, "g");
const HAS_LETTER = /\p{L}/u;

/** The attributes a person reads or hears. */
export const READ_ATTRIBUTES = [
  "placeholder",
  "title",
  "alt",
  "aria-label",
  "aria-description",
  "aria-valuetext",
] as const;

const markTables: PostProcessorModule = {
  type: "postProcessor",
  name: "markTables",
  // A key the tables lack comes back as itself or as the view's default text: left unmarked,
  // the check below reports it.
  process: (value, key, options, translator) => {
    const keys = Array.isArray(key) ? key : [key];
    const found = keys.some((each) =>
      translator.exists(each, { ...options, defaultValue: undefined }),
    );
    return found ? `${OPEN_MARK}${value}${CLOSE_MARK}` : value;
  },
};

/**
 * Marks every text `instance` translates from now on.
 * @returns the way back to plain texts
 */
export function markTranslations(instance: I18n): () => void {
  instance.use(markTables);
  const previous = instance.options.postProcess;
  instance.options.postProcess = [markTables.name];
  return () => {
    instance.options.postProcess = previous;
  };
}

/**
 * What is left of `text` once the marked texts and the given data are taken out. Data of one or
 * two letters (an initial) counts only as a whole text, so it does not hide letters of a word.
 */
function withoutTranslations(text: string, data: readonly string[]): string {
  if (data.includes(text.trim())) return "";
  const longestFirst = data.filter((value) => value.length > 2).sort((a, b) => b.length - a.length);
  return longestFirst.reduce(
    (rest, value) => rest.split(value).join(" "),
    text.replace(MARKED, " "),
  );
}

/**
 * The texts under `root` that no table gave: its visible text and the attributes a person reads.
 * @param data what the test's records show as they are (names, addresses)
 * @returns each offending text once, with where it was found
 */
export function unmarkedTexts(root: Element, data: readonly string[]): string[] {
  const found = new Set<string>();
  const report = (where: string, text: string) => {
    const rest = withoutTranslations(text, data);
    if (HAS_LETTER.test(rest)) found.add(`${where}: ${JSON.stringify(text.trim())}`);
  };

  // One text may span several nodes (a translation with markup inside), so the text nodes are
  // read in document order as one string; a separator keeps neighbouring words apart.
  const walker = root.ownerDocument.createTreeWalker(root, NodeFilter.SHOW_TEXT);
  const pieces: string[] = [];
  for (let node = walker.nextNode(); node; node = walker.nextNode()) {
    const parent = node.parentElement;
    if (parent?.closest("script, style")) continue;
    pieces.push(node.nodeValue ?? "");
  }
  const separator = "\u0000";
  withoutTranslations(pieces.join(separator), [])
    .split(separator)
    .forEach((piece) => report("text", piece));

  for (const element of root.querySelectorAll("*")) {
    for (const attribute of READ_ATTRIBUTES) {
      const value = element.getAttribute(attribute);
      if (value !== null) report(`${element.tagName.toLowerCase()}[${attribute}]`, value);
    }
  }
  return [...found];
}
