// Documents (the service calls them walls or workspaces).
import { gql } from "@apollo/client";

import { docData } from "./selection-sets";

export const GET_WALLS = gql`
  query GetWalls($project: ID, $folder: ID, $limit: Int, $offset: Int) {
    getWalls(project: $project, folder: $folder, limit: $limit, offset: $offset) {
      ${docData}
    }
  }
`;

export const GET_WALL = gql`
  query GetWall($id: ID!) {
    getWall(id: $id) {
      ${docData}
    }
  }
`;

// Needs no session: the public fields of a shared document.
export const GET_WORKSPACE = gql`
  query GetWorkspace($workspace: ID!) {
    getWorkspace(workspace: $workspace) {
      title
      cover
      emoji
      shared
      description
    }
  }
`;

export const GET_BLOCKNOTE = gql`
  query GetBlocknote($id: ID!) {
    getBlocknote(id: $id) {
      hasYjsState
      content
    }
  }
`;

export const SET_WORKSPACE = gql`
  mutation SetWorkspace(
    $id: ID
    $title: String
    $project: ID
    $folder: ID
    $description: String
  ) {
    setWorkspace(
      id: $id
      title: $title
      project: $project
      folder: $folder
      description: $description
    ) {
      ${docData}
    }
  }
`;

export const UPDATE_WALL = gql`
  mutation UpdateWall(
    $wall: ID!
    $description: String
    $cover: String
    $title: String
    $emoji: String
    $shared: Boolean
    $folder: ID
    $project: ID
  ) {
    updateWall(
      wall: $wall
      description: $description
      cover: $cover
      title: $title
      emoji: $emoji
      shared: $shared
      folder: $folder
      project: $project
    ) {
      ${docData}
    }
  }
`;

export const DEL_WORKSPACE = gql`
  mutation DelWorkspace($wall: ID!) {
    delWorkspace(wall: $wall) {
      id
    }
  }
`;

export const SUB_DOC = gql`
  subscription SubDoc($team: ID!) {
    subDoc(team: $team) {
      ${docData}
    }
  }
`;

export const SIGNED_DOWNLOAD_PUBLIC_URL_DOC = gql`
  query SignedDownloadPublicURLDoc($url: String!) {
    signedDownloadPublicURLDoc(url: $url)
  }
`;
