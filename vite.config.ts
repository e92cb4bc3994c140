import { createHash } from "node:crypto";
import { readdir, readFile, writeFile } from "node:fs/promises";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { defineConfig, type Plugin } from "vite";
import react from "@vitejs/plugin-react";
import { serviceWorkerSource, type PrecacheEntry } from "./src/utils/startup/service-worker/worker";

const fromRoot = (relative: string) => fileURLToPath(new URL(relative, import.meta.url));

async function listFiles(directory: string): Promise<string[]> {
  const entries = await readdir(directory, { withFileTypes: true, recursive: true });
  return entries
    .filter((entry) => entry.isFile())
    .map((entry) => path.join(entry.parentPath, entry.name));
}

/** Writes "/sw.js" after the build, precaching every built file by its content hash. */
function serviceWorker(): Plugin {
  let outDir = "";
  return {
    name: "quorvia-service-worker",
    apply: "build",
    configResolved(config) {
      outDir = path.resolve(config.root, config.build.outDir);
    },
    async closeBundle() {
      const files = (await listFiles(outDir)).filter(
        (file) => !file.endsWith(".map") && path.basename(file) !== "sw.js",
      );
      const precache: PrecacheEntry[] = await Promise.all(
        files.sort().map(async (file) => ({
          url: `/${path.relative(outDir, file).split(path.sep).join("/")}`,
          revision: createHash("sha256")
            .update(await readFile(file))
            .digest("hex")
            .slice(0, 16),
        })),
      );
      await writeFile(path.join(outDir, "sw.js"), serviceWorkerSource(precache));
    },
  };
}

/**
 * Libraries in long-lived chunks of their own. The UI primitives are split further by the pages
 * that use them, so that a page loads only the parts it shows (the sign-in page shows few); the
 * other groups are needed at boot as a whole.
 */
const VENDOR_CHUNKS = [
  { name: "vendor-react", test: /node_modules[\\/](react|react-dom|react-router|scheduler)[\\/]/ },
  {
    name: "vendor-graphql",
    test: /node_modules[\\/](@apollo|graphql|graphql-ws|rxjs|@wry|optimism)[\\/]/,
  },
  {
    name: "vendor-ui",
    test: /node_modules[\\/](radix-ui|@radix-ui|@floating-ui)[\\/]/,
    entriesAware: true,
  },
  { name: "vendor-utils", test: /node_modules[\\/](i18next|react-i18next|zustand|tslib)[\\/]/ },
];

/**
 * The kit's modules only declare components, icons and helpers (its global style sheet is imported
 * by each page's entry). Saying so lets an import through its index reach only the modules it
 * names, instead of pulling the whole kit into the first load.
 */
const KIT_MODULES = /[\\/]src[\\/]tindral[\\/]((components|icons|provider)[\\/])?[^\\/]+\.tsx?$/;

export default defineConfig({
  plugins: [react(), serviceWorker()],
  resolve: {
    alias: [{ find: /^~\/tindral/, replacement: fromRoot("./src/tindral") }],
  },
  build: {
    outDir: "dist",
    emptyOutDir: true,
    sourcemap: true,
    rolldownOptions: {
      // Only the client ships. The kit gallery (gallery.html) is a development page: the dev
      // server serves it at /gallery.html and the release build leaves it out.
      input: { main: fromRoot("./index.html") },
      output: { codeSplitting: { groups: VENDOR_CHUNKS } },
      treeshake: { moduleSideEffects: [{ test: KIT_MODULES, sideEffects: false }] },
    },
  },
  server: {
    port: 5173,
    strictPort: true,
  },
});
