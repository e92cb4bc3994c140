// Documents (the service calls them walls or workspaces).
// The operations are written in docs.graphql; the typed documents are generated from it.
export {
  GetWallsDocument as GET_WALLS,
  GetWallDocument as GET_WALL,
  GetWorkspaceDocument as GET_WORKSPACE,
  GetBlocknoteDocument as GET_BLOCKNOTE,
  SetWorkspaceDocument as SET_WORKSPACE,
  UpdateWallDocument as UPDATE_WALL,
  DelWorkspaceDocument as DEL_WORKSPACE,
  SubDocDocument as SUB_DOC,
  SignedDownloadPublicURLDocDocument as SIGNED_DOWNLOAD_PUBLIC_URL_DOC,
} from "./generated/graphql";
