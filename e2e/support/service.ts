import { spawn, type ChildProcess } from "node:child_process";
import { createInterface } from "node:readline";
import path from "node:path";

export interface RunningService {
  url: string;
  process: ChildProcess;
  stop(): Promise<number | null>;
}

const repoRoot = path.resolve(import.meta.dirname, "../..");

/** The built service binary; `make build` puts it here. */
export const serviceBinary =
  process.env.QUORVIA_SERVICE_BINARY ?? path.join(repoRoot, "build/service/quorvia-service");

/** The client build it serves; `make build` puts it in dist/. */
export const staticDir = process.env.QUORVIA_STATIC_DIR ?? path.join(repoRoot, "dist");

/** Starts the service on a free loopback port and resolves once it listens. */
export function startService(dataDir: string, extraArgs: string[] = []): Promise<RunningService> {
  const child = spawn(
    serviceBinary,
    ["--listen", "127.0.0.1:0", "--data-dir", dataDir, "--static-dir", staticDir, ...extraArgs],
    { stdio: ["ignore", "inherit", "pipe"] },
  );
  return new Promise((resolve, reject) => {
    const lines = createInterface({ input: child.stderr! });
    const exited = new Promise<number | null>((done) => child.once("exit", (code) => done(code)));
    child.once("error", reject);
    child.once("exit", (code) =>
      reject(new Error(`the service exited with ${code} before listening`)),
    );
    lines.on("line", (line) => {
      let entry: { msg?: string; url?: string; level?: string };
      try {
        entry = JSON.parse(line);
      } catch {
        return;
      }
      if (entry.level === "error") console.error("[service]", line);
      if (entry.msg === "listening" && entry.url) {
        resolve({
          url: entry.url,
          process: child,
          stop: () => {
            child.kill("SIGTERM");
            return exited;
          },
        });
      }
    });
  });
}
