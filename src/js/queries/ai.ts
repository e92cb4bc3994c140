// Assistant conversations and generated reports.
import { gql } from "@apollo/client";

export const GET_AI_CONVERSATIONS = gql`
  query GetAiConversations {
    getAiConversations {
      id
      name
      type
      createdAt
      lastMessage
    }
  }
`;

export const SET_AI_CONVERSATION = gql`
  mutation SetAiConversation($type: String) {
    setAiConversation(type: $type) {
      id
      name
      type
      createdAt
      lastMessage
    }
  }
`;

export const DEL_AI_CONVERSATION = gql`
  mutation DelAiConversation($id: ID!) {
    delAiConversation(id: $id) {
      id
      name
      type
      createdAt
      lastMessage
    }
  }
`;

export const GET_AI_MESSAGES = gql`
  query GetAiMessages($aiconversation: ID!) {
    getAiMessages(aiconversation: $aiconversation) {
      id
      body
      type
      createdAt
    }
  }
`;

export const SET_AI_MESSAGE = gql`
  mutation SetAiMessage(
    $aiconversation: ID
    $body: String
    $type: String
    $persona: String
    $tone: String
  ) {
    setAiMessage(
      aiconversation: $aiconversation
      body: $body
      type: $type
      persona: $persona
      tone: $tone
    ) {
      id
      body
      type
      createdAt
    }
  }
`;

export const GET_REPORTS = gql`
  query GetReports($project: ID, $date: String) {
    getReports(project: $project, date: $date) {
      id
      content
      space {
        id
        name
        logo
        color
      }
      dateStart
      dateEnd
    }
  }
`;
