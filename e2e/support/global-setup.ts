import { mkdtemp, rm } from "node:fs/promises";
import { tmpdir } from "node:os";
import path from "node:path";
import type { TestProject } from "vitest/node";
import { startService } from "./service";

declare module "vitest" {
  export interface ProvidedContext {
    serviceUrl: string;
  }
}

export default async function setup(project: TestProject) {
  const dataDir = await mkdtemp(path.join(tmpdir(), "quorvia-e2e-"));
  const service = await startService(dataDir);
  project.provide("serviceUrl", service.url);
  return async () => {
    const code = await service.stop();
    await rm(dataDir, { recursive: true, force: true });
    if (code !== 0) throw new Error(`the service exited with ${code} on SIGTERM`);
  };
}
