// The assistant's two plain HTTP endpoints and the reader of their line-based text stream.
// Both are POSTed, relative to the service's HTTP base address (which ends with "/").

// The block editor's writing tool.
export const AI_REQUEST_PATH = "api/ai-request";
// Assistant conversations.
export const BRAIN_PATH = "api/brain";

export interface StreamValues {
  // The quoted texts of the "data: " lines, in order, still escaped.
  contents: string[];
  // The text of the last "loading: " line, or null when there is none.
  status: string | null;
}

// A double-quoted run in which a backslash escapes any one character, so an escaped quote
// does not end the run.
const CONTENT_PATTERN = /data: "((?:[^"\\]|\\.)*)"/g;
const STATUS_PATTERN = /loading: ([^\r\n]*)/g;

export function extractValues(text: string): StreamValues {
  const contents = Array.from(text.matchAll(CONTENT_PATTERN), (match) => match[1]);
  const statuses = Array.from(text.matchAll(STATUS_PATTERN), (match) => match[1]);
  const status = statuses.length > 0 ? statuses[statuses.length - 1] : null;
  return { contents, status };
}

// Joins the content items into answer text. Only the two escapes the service writes are
// undone: backslash-n and backslash-quote.
export function joinContents(contents: string[]): string {
  return contents.join("").replace(/\\n/g, "\n").replace(/\\"/g, '"');
}

export interface LineBuffer {
  // Adds a received chunk and returns the lines it completed.
  push(chunk: string): string[];
  // Returns what is left at the end of the stream (the last line may lack its line break).
  end(): string[];
}

// A chunk may end in the middle of a line; the partial line waits for the next chunk so that
// a quoted text is never cut in two.
export function createLineBuffer(): LineBuffer {
  let pending = "";
  return {
    push(chunk) {
      const lines = (pending + chunk).split("\n");
      pending = lines.pop() ?? "";
      return lines;
    },
    end() {
      const rest = pending;
      pending = "";
      return rest === "" ? [] : [rest];
    },
  };
}
