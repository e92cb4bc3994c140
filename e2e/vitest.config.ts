import { defineConfig } from "vitest/config";

// End-to-end tests: a real service on a free loopback port, driven through Debian's Chromium.
export default defineConfig({
  test: {
    include: ["e2e/**/*.e2e.ts"],
    globalSetup: ["e2e/support/global-setup.ts"],
    environment: "node",
    testTimeout: 60_000,
    // A busy two-core machine can take longer than the default second to settle a page.
    expect: { poll: { timeout: 5_000 } },
    hookTimeout: 60_000,
    // Two cores: one browser at a time keeps the timing honest.
    fileParallelism: false,
  },
});
