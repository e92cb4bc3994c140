export * from "./ids";
export * from "./task-builders";
export * from "./message-builders";
export * from "./record-builders";
