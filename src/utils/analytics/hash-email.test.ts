import { createHash } from "node:crypto";
import { afterEach, describe, expect, it, vi } from "vitest";
import { hashEmail } from "./hash-email";

describe("hashEmail", () => {
  afterEach(() => {
    vi.restoreAllMocks();
  });

  it("gives the lower-case hexadecimal SHA-256 of the UTF-8 address", async () => {
    expect(await hashEmail("test@example.com")).toBe(
      "973dfe463ec85785f5f95af5ba3906eedb2d931c24e69824a89ea65dba4e813b",
    );
    const unicode = "zoë@exämple.cz";
    expect(await hashEmail(unicode)).toBe(createHash("sha256").update(unicode).digest("hex"));
  });

  it("hashes an address once per page, and each different address on its own", async () => {
    const digest = vi.spyOn(crypto.subtle, "digest");
    const first = await hashEmail("once@quorvia.invalid");
    const second = await hashEmail("once@quorvia.invalid");
    await hashEmail("Once@quorvia.invalid");
    expect(second).toBe(first);
    expect(digest).toHaveBeenCalledTimes(2);
  });
});
