// Workspace search.
// The operations are written in search.graphql; the typed documents are generated from it.
export { GetSearchDocument as GET_SEARCH } from "./generated/graphql";
