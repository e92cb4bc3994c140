import { mkdtemp, rm } from "node:fs/promises";
import { tmpdir } from "node:os";
import path from "node:path";
import { createServer } from "vite";

export interface RunningDevServer {
  url: string;
  close(): Promise<void>;
}

const repoRoot = path.resolve(import.meta.dirname, "../..");

/**
 * The Vite dev server with the project's own configuration, on a free loopback port, for the
 * pages that only development serves (the kit gallery). `entry` is the page to open: its
 * dependencies are bundled before the server answers, so the page does not reload halfway
 * when it meets one the server had not seen. The bundles go to a temporary directory rather
 * than the shared node_modules, and nothing is watched.
 */
export async function startDevServer(entry: string): Promise<RunningDevServer> {
  const cacheDir = await mkdtemp(path.join(tmpdir(), "quorvia-vite-"));
  try {
    const server = await createServer({
      configFile: path.join(repoRoot, "vite.config.ts"),
      root: repoRoot,
      cacheDir,
      logLevel: "warn",
      clearScreen: false,
      optimizeDeps: { entries: [entry] },
      server: { host: "127.0.0.1", port: 0, strictPort: true, ws: false, watch: null },
    });
    await server.listen();
    const url = server.resolvedUrls?.local[0];
    if (!url) {
      await server.close();
      throw new Error("the Vite dev server started without a local address");
    }
    return {
      url: url.replace(/\/$/, ""),
      close: async () => {
        await server.close();
        await rm(cacheDir, { recursive: true, force: true });
      },
    };
  } catch (error) {
    await rm(cacheDir, { recursive: true, force: true });
    throw error;
  }
}
