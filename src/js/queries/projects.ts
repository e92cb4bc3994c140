// Projects, shown as spaces in the interface.
// The operations are written in projects.graphql; the typed documents are generated from it.
export {
  GetProjectsDocument as GET_PROJECTS,
  SetProjectDocument as SET_PROJECT,
  EdiProjectDocument as EDI_PROJECT,
  DelProjectDocument as DEL_PROJECT,
  UpdateSpacePositionDocument as UPDATE_SPACE_POSITION,
  SubProjectDocument as SUB_PROJECT,
} from "./generated/graphql";
