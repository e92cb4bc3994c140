// Workspace search.
import { gql } from "@apollo/client";

export const GET_SEARCH = gql`
  query GetSearch(
    $text: String
    $filter: String
    $startdate: DateTime
    $enddate: DateTime
    $space: ID
  ) {
    getSearch(
      text: $text
      filter: $filter
      startdate: $startdate
      enddate: $enddate
      space: $space
    ) {
      id
      type
      logo
      color
      title
      emoji
      createdAt
      description
      project
      projectTitle
      projectLogo
      projectColor
      messageId
      messageType
      link
    }
  }
`;
