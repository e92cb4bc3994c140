// Guests asking to enter a meeting room.
import { gql } from "@apollo/client";

export const GET_INVITED = gql`
  query GetInvited($meetingroom: ID!) {
    getInvited(meetingroom: $meetingroom) {
      id
      name
      state
      createdAt
    }
  }
`;

export const SET_INVITED = gql`
  mutation SetInvited($meetingroom: ID!, $name: String!) {
    setInvited(meetingroom: $meetingroom, name: $name) {
      id
      name
      state
      createdAt
    }
  }
`;

export const EDI_INVITED = gql`
  mutation EdiInvited($id: ID!, $state: String!) {
    ediInvited(id: $id, state: $state) {
      id
      name
      state
      createdAt
    }
  }
`;

export const SUB_INVITED = gql`
  subscription SubInvited($meetingroom: ID!) {
    subInvited(meetingroom: $meetingroom) {
      id
      name
      state
      createdAt
    }
  }
`;
