import { lazy, type ComponentType, type LazyExoticComponent } from "react";
import { isChunkLoadError } from "./chunk-errors";

export const CHUNK_RETRY_DELAY_MS = 1000;

type Importer<T> = () => Promise<{ default: T }>;

export interface ImportRetryOptions {
  retries?: number;
  reload?: () => void;
  wait?: (ms: number) => Promise<void>;
}

const sleep = (ms: number) => new Promise<void>((done) => setTimeout(done, ms));

/**
 * Imports a code chunk, trying once more after a second when the chunk could not be fetched,
 * and reloading the page (to pick up the current build) when it still cannot. The promise of a
 * reload never settles, so the loading screen stays until the page goes.
 */
export async function importWithRetry<T>(
  importer: Importer<T>,
  { retries = 1, reload = () => window.location.reload(), wait = sleep }: ImportRetryOptions = {},
): Promise<{ default: T }> {
  try {
    return await importer();
  } catch (error) {
    const message = error instanceof Error ? error.message : String(error);
    if (!isChunkLoadError(message)) throw error;
    if (retries > 0) {
      console.warn(`Chunk loading failed, retrying... (${retries} attempts left)`);
      await wait(CHUNK_RETRY_DELAY_MS);
      return importWithRetry(importer, { retries: retries - 1, reload, wait });
    }
    console.warn("Chunk loading failed after retries. Reloading page to fetch latest version...");
    reload();
    return new Promise<never>(() => {});
  }
}

/** `React.lazy` with the retry and reload rule of `importWithRetry`. */
// eslint-disable-next-line @typescript-eslint/no-explicit-any -- as React.lazy itself
export function lazyWithRetry<T extends ComponentType<any>>(
  importer: Importer<T>,
  options?: ImportRetryOptions,
): LazyExoticComponent<T> {
  return lazy(() => importWithRetry(importer, options));
}
