// The operation catalogue: every GraphQL operation the client sends, by domain, plus the
// assistant's plain HTTP endpoints. Views and hooks import operations from here and write no
// GraphQL text of their own.
export * from "./fragments";
export * from "./accounts";
export * from "./teams";
export * from "./projects";
export * from "./states";
export * from "./tasks";
export * from "./tags";
export * from "./messages";
export * from "./guests";
export * from "./calls";
export * from "./events";
export * from "./docs";
export * from "./files";
export * from "./notifications";
export * from "./ai";
export * from "./speech";
export * from "./github";
export * from "./search";
export * from "./assistant-stream";
