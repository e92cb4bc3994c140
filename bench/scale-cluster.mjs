// The scale-out profile for a benchmark: scripts/run-scale (PostgreSQL, the instances, nginx)
// in a temporary directory of its own, stopped and removed afterwards.
import { spawn } from "node:child_process";
import { chmod, mkdtemp, rm } from "node:fs/promises";
import net from "node:net";
import { tmpdir } from "node:os";
import path from "node:path";
import { createInterface } from "node:readline";

const root = path.resolve(import.meta.dirname, "..");

async function freePort() {
  const server = net.createServer();
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  const { port } = server.address();
  await new Promise((resolve) => server.close(resolve));
  return port;
}

/**
 * Starts `instances` instances of `serviceBinary` on a fresh PostgreSQL cluster behind nginx.
 * Resolves to { url, instances (host:port each), stop() } once the balancer answers; stop()
 * drains the instances, stops nginx and the database and removes the directory. A run that
 * ends without calling it still asks the script to stop on the way out.
 */
export async function startScaleCluster({ instances, serviceBinary }) {
  const directory = await mkdtemp(path.join(tmpdir(), "quorvia-bench-scale-"));
  // As root, PostgreSQL runs as the postgres user, who must be able to enter the directory.
  await chmod(directory, 0o711);
  const port = await freePort();
  const child = spawn(path.join(root, "scripts/run-scale"), [], {
    env: {
      ...process.env,
      N: String(instances),
      PORT: String(port),
      ORIGIN: `http://127.0.0.1:${port}`,
      SCALE_DIR: directory,
      SERVICE_BINARY: serviceBinary,
      STATIC_DIR: path.join(root, "dist"),
    },
    stdio: ["ignore", "pipe", "pipe"],
  });
  const stopOnExit = () => child.kill("SIGTERM");
  process.once("exit", stopOnExit);
  const exited = new Promise((resolve) => child.once("exit", resolve));

  const addresses = [];
  const said = [];
  createInterface({ input: child.stderr }).on("line", (line) => {
    said.push(line);
    const started = /^run-scale: instance (\d+) at http:\/\/(\S+)/.exec(line);
    if (started) addresses[Number(started[1]) - 1] = started[2];
  });
  const stop = async () => {
    if (child.exitCode === null && child.signalCode === null) child.kill("SIGTERM");
    await exited;
    process.off("exit", stopOnExit);
    await rm(directory, { recursive: true, force: true });
  };
  try {
    await new Promise((resolve, reject) => {
      child.once("error", reject);
      child.once("exit", (code) =>
        reject(new Error(`run-scale exited with ${code} before running:\n${said.join("\n")}`)),
      );
      createInterface({ input: child.stdout }).on("line", (line) => {
        if (line.startsWith("Quorvia is running at")) resolve();
      });
    });
  } catch (error) {
    await stop();
    throw error;
  }
  return { url: `http://127.0.0.1:${port}`, instances: addresses, directory, stop };
}
