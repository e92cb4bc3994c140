// Tags and sprints of a project.
import { gql } from "@apollo/client";

import { tagData } from "./selection-sets";

export const GET_TAGS = gql`
  query GetTags($project: ID) {
    getTags(project: $project) {
      ${tagData}
    }
  }
`;

export const SET_TAG = gql`
  mutation SetTag($name: String!, $project: ID!, $isSprint: Boolean, $color: String) {
    setTag(name: $name, project: $project, isSprint: $isSprint, color: $color) {
      ${tagData}
    }
  }
`;

export const EDI_TAG = gql`
  mutation EdiTag($id: ID!, $name: String, $isSprint: Boolean, $color: String, $tasks: [ID]) {
    ediTag(id: $id, name: $name, isSprint: $isSprint, color: $color, tasks: $tasks) {
      ${tagData}
    }
  }
`;

export const DEL_TAG = gql`
  mutation delTag($id: ID!) {
    delTag(id: $id) {
      ${tagData}
    }
  }
`;
