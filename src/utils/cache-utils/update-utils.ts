// Update rules: fold one record into its entity and into every cached list that should hold it.
// Rules never throw; a failure is logged and the cache stays as far as the rule got. Each domain's
// rules live in update-rules/; this module is their one entry.
export type { Loose } from "./update-rules/shared";
export * from "./update-rules/tasks";
export * from "./update-rules/events";
export * from "./update-rules/projects";
export * from "./update-rules/files";
export * from "./update-rules/messages";
export * from "./update-rules/members";
export * from "./update-rules/calls";
