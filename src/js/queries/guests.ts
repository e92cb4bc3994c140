// Guests asking to enter a meeting room.
// The operations are written in guests.graphql; the typed documents are generated from it.
export {
  GetInvitedDocument as GET_INVITED,
  SetInvitedDocument as SET_INVITED,
  EdiInvitedDocument as EDI_INVITED,
  SubInvitedDocument as SUB_INVITED,
} from "./generated/graphql";
