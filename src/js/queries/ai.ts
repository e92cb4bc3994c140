// Assistant conversations and generated reports.
// The operations are written in ai.graphql; the typed documents are generated from it.
export {
  GetAiConversationsDocument as GET_AI_CONVERSATIONS,
  SetAiConversationDocument as SET_AI_CONVERSATION,
  DelAiConversationDocument as DEL_AI_CONVERSATION,
  GetAiMessagesDocument as GET_AI_MESSAGES,
  SetAiMessageDocument as SET_AI_MESSAGE,
  GetReportsDocument as GET_REPORTS,
} from "./generated/graphql";
