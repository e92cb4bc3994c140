// Task states: the columns of a project's board.
import { gql } from "@apollo/client";

export const GET_STATES_PROJECT = gql`
  query GetStatesProject($project: ID) {
    getStatesProject(project: $project) {
      id
      position
      icon
      value
    }
  }
`;

export const CREATE_STATE = gql`
  mutation CreateState($value: String, $position: Int, $project: ID) {
    createState(value: $value, position: $position, project: $project) {
      id
      value
      position
      icon
    }
  }
`;

export const UPDATE_STATE = gql`
  mutation UpdateState($state: ID!, $position: Int, $icon: Int, $value: String) {
    updateState(state: $state, position: $position, icon: $icon, value: $value) {
      id
      value
      position
      icon
    }
  }
`;

export const UPDATE_STATES = gql`
  mutation UpdateStates($ids: [ID], $positions: [Int]) {
    updateStates(ids: $ids, positions: $positions)
  }
`;

export const DELETE_STATE = gql`
  mutation DeleteState($state: ID!) {
    deleteState(state: $state) {
      id
      value
      position
      icon
    }
  }
`;
