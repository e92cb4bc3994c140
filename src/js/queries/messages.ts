// Conversations, messages, reactions and last-viewed marks.
import { gql } from "@apollo/client";

import { privatsData, meetingroomData, messageData, reactionData } from "./selection-sets";

export const GET_PRIVATS = gql`
  query GetPrivats {
    getPrivats {
      ${privatsData}
    }
  }
`;

export const SUB_PRIVAT = gql`
  subscription SubPrivat {
    subPrivat {
      ${privatsData}
    }
  }
`;

export const GET_MEETINGROOMS = gql`
  query GetMeetingrooms {
    getMeetingrooms {
      ${meetingroomData}
    }
  }
`;

export const INITIATE_MEETINGROOM = gql`
  mutation InitiateMeetingroom($id: ID!, $project: ID!) {
    initiateMeetingroom(id: $id, project: $project) {
      ${meetingroomData}
    }
  }
`;

// One page of at most 20 messages of one scope; `first` is how many of the newest to skip
// (absent, then 20, 40, ...).
export const GET_MESSAGES = gql`
  query GetMessages(
    $project: ID
    $invitation: ID
    $meetingroom: ID
    $task: ID
    $privat: ID
    $first: Int
  ) {
    getMessages(
      project: $project
      invitation: $invitation
      meetingroom: $meetingroom
      task: $task
      privat: $privat
      first: $first
    ) {
      ${messageData}
    }
  }
`;

export const SET_MESSAGE = gql`
  mutation SetMessage(
    $id: ID
    $body: String
    $project: ID
    $meetingroom: ID
    $privat: ID
    $task: ID
    $type: String
    $file: ID
    $entities: [EntityInput]
    $parentId: ID
  ) {
    setMessage(
      id: $id
      body: $body
      project: $project
      meetingroom: $meetingroom
      privat: $privat
      task: $task
      type: $type
      file: $file
      entities: $entities
      parentId: $parentId
    ) {
      ${messageData}
    }
  }
`;

export const EDI_MESSAGE = gql`
  mutation EdiMessage($id: ID!, $body: String) {
    ediMessage(id: $id, body: $body) {
      ${messageData}
    }
  }
`;

export const DEL_MESSAGE = gql`
  mutation DelMessage($id: ID!) {
    delMessage(id: $id) {
      ${messageData}
    }
  }
`;

export const SUB_MESSAGE = gql`
  subscription SubMessage {
    subMessage {
      ${messageData}
    }
  }
`;

export const SET_REACTION = gql`
  mutation SetReaction($messageId: ID!, $emoji: String!) {
    setReaction(messageId: $messageId, emoji: $emoji) {
      id
      emoji
      user {
        id
        firstname
        lastname
        profileImg
      }
    }
  }
`;

export const DEL_REACTION = gql`
  mutation DelReaction($id: ID!) {
    delReaction(id: $id) {
      id
    }
  }
`;

export const SUB_REACTION = gql`
  subscription SubReaction {
    subReaction {
      ${reactionData}
    }
  }
`;

// The result is ignored: the cache is updated by the caller.
export const LAST_VIEWED = gql`
  mutation LastViewed($project: ID, $privat: ID, $task: ID, $meetingroom: ID) {
    lastViewed(project: $project, privat: $privat, task: $task, meetingroom: $meetingroom)
  }
`;

// Read from the cache only, never sent: the composer fills the parent of an optimistic reply
// with it.
export const PARENT_MESSAGE = gql`
  fragment ParentMessage on Message {
    id
    author {
      id
      firstname
      lastname
    }
  }
`;
