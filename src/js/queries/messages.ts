// Conversations, messages, reactions and last-viewed marks.
// The operations are written in messages.graphql; the typed documents are generated from it.
export {
  GetPrivatsDocument as GET_PRIVATS,
  SubPrivatDocument as SUB_PRIVAT,
  GetMeetingroomsDocument as GET_MEETINGROOMS,
  InitiateMeetingroomDocument as INITIATE_MEETINGROOM,
  GetMessagesDocument as GET_MESSAGES,
  SetMessageDocument as SET_MESSAGE,
  EdiMessageDocument as EDI_MESSAGE,
  DelMessageDocument as DEL_MESSAGE,
  SubMessageDocument as SUB_MESSAGE,
  SetReactionDocument as SET_REACTION,
  DelReactionDocument as DEL_REACTION,
  SubReactionDocument as SUB_REACTION,
  LastViewedDocument as LAST_VIEWED,
  ParentMessageFragmentDoc as PARENT_MESSAGE,
} from "./generated/graphql";
