import { fileURLToPath } from "node:url";
import { defineConfig } from "vitest/config";
import react from "@vitejs/plugin-react";

export default defineConfig({
  plugins: [react()],
  resolve: {
    alias: [
      {
        find: /^~\/tindral/,
        replacement: fileURLToPath(new URL("./src/tindral", import.meta.url)),
      },
    ],
  },
  test: {
    include: ["src/**/*.test.{ts,tsx}"],
    environment: "jsdom",
    env: { TZ: "UTC" },
    setupFiles: ["src/test-setup.ts"],
  },
});
