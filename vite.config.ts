import { fileURLToPath } from "node:url";
import { defineConfig } from "vite";
import react from "@vitejs/plugin-react";

const fromRoot = (relative: string) => fileURLToPath(new URL(relative, import.meta.url));

export default defineConfig({
  plugins: [react()],
  resolve: {
    alias: [{ find: /^~\/tindral/, replacement: fromRoot("./src/tindral") }],
  },
  build: {
    outDir: "dist",
    emptyOutDir: true,
    sourcemap: true,
    rollupOptions: {
      // The kit gallery is its own page, reached only by typing /gallery.html.
      input: { main: fromRoot("./index.html"), gallery: fromRoot("./gallery.html") },
    },
  },
  server: {
    port: 5173,
    strictPort: true,
  },
});
