export * from "./update-utils";
export * from "./delete-utils";
export * from "./find-utils";
export { mutateRecord, type RecordMutation, type RootRecord } from "./mutate-record";
export { parseStoreFieldArgs } from "./cache-core";
export type { CacheLike } from "./cache-core";
