import { describe, expect, it } from "vitest";

import { createLineBuffer, extractValues, joinContents } from "./assistant-stream";

describe("extractValues", () => {
  it.each([
    {
      case: "an escaped quote inside the text, then a status line",
      text: 'data: "a\\"b"\nloading: thinking',
      contents: ['a\\"b'],
      status: "thinking",
    },
    {
      case: "several items in order, one of them on the same line as another",
      text: 'data: "Hello"\ndata: ", "data: "world"\n',
      contents: ["Hello", ", ", "world"],
      status: null,
    },
    {
      case: "an escaped backslash right before the closing quote",
      text: 'data: "a\\\\"\n',
      contents: ["a\\\\"],
      status: null,
    },
    {
      case: "an empty item",
      text: 'data: ""\n',
      contents: [""],
      status: null,
    },
    {
      case: "an unterminated quote",
      text: 'data: "cut off',
      contents: [],
      status: null,
    },
    {
      case: "the last of several status lines, up to the end of its line",
      text: 'loading: searching\ndata: "x"\nloading: writing answer\r\n',
      contents: ["x"],
      status: "writing answer",
    },
    {
      case: "a status at the end of the piece without a line break",
      text: "loading: reading documents",
      contents: [],
      status: "reading documents",
    },
    {
      case: "a line without the data prefix",
      text: '"not data"\ndata:"no blank"\n',
      contents: [],
      status: null,
    },
  ])("reads $case", ({ text, contents, status }) => {
    expect(extractValues(text)).toEqual({ contents, status });
  });
});

describe("joinContents", () => {
  it.each([
    { contents: ['a\\"b'], text: 'a"b' },
    { contents: ["line one\\n", "line two"], text: "line one\nline two" },
    { contents: ["Hel", "lo"], text: "Hello" },
    { contents: [], text: "" },
    // Other escapes are not the service's; they stay as they came.
    { contents: ["tab\\t"], text: "tab\\t" },
  ])("joins $contents into $text", ({ contents, text }) => {
    expect(joinContents(contents)).toBe(text);
  });
});

describe("createLineBuffer", () => {
  it("holds a partial line until the chunk that completes it", () => {
    const buffer = createLineBuffer();
    expect(buffer.push('data: "Hel')).toEqual([]);
    expect(buffer.push('lo"\ndata: "wor')).toEqual(['data: "Hello"']);
    expect(buffer.push('ld"\n')).toEqual(['data: "world"']);
    expect(buffer.end()).toEqual([]);
  });

  it("returns several complete lines of one chunk together", () => {
    const buffer = createLineBuffer();
    expect(buffer.push("loading: a\nloading: b\n")).toEqual(["loading: a", "loading: b"]);
  });

  it("hands over the last line without a line break at the end of the stream, once", () => {
    const buffer = createLineBuffer();
    buffer.push('data: "a"\ndata: "b"');
    expect(buffer.end()).toEqual(['data: "b"']);
    expect(buffer.end()).toEqual([]);
  });

  it("reads a stream split at every character like the whole text", () => {
    const stream = 'loading: thinking\ndata: "a\\"b"\ndata: "\\nc"\n';
    const buffer = createLineBuffer();
    const lines = [...stream].flatMap((char) => buffer.push(char)).concat(buffer.end());
    const { contents, status } = extractValues(lines.join("\n"));
    expect(joinContents(contents)).toBe('a"b\nc');
    expect(status).toBe("thinking");
  });
});
