// Tags and sprints of a project.
// The operations are written in tags.graphql; the typed documents are generated from it.
export {
  GetTagsDocument as GET_TAGS,
  SetTagDocument as SET_TAG,
  EdiTagDocument as EDI_TAG,
  delTagDocument as DEL_TAG,
} from "./generated/graphql";
