// Files, folders and the signed storage addresses.
import { gql } from "@apollo/client";

import { fileData, folderData } from "./selection-sets";

// `filename` is the new object's storage path; the bytes go to `original` with a PUT.
export const SIGNED_UPLOAD_URL = gql`
  query SignedUploadURL($filename: String!, $filetype: String!) {
    signedUploadURL(filename: $filename, filetype: $filetype) {
      original
    }
  }
`;

export const SIGNED_DOWNLOAD_PUBLIC_URL = gql`
  query SignedDownloadPublicURL($file: ID!) {
    signedDownloadPublicURL(file: $file)
  }
`;

export const GET_FILES = gql`
  query GetFiles(
    $project: ID
    $task: ID
    $privat: ID
    $category: String
    $portfolio: ID
    $folder: ID
    $offset: Int
    $limit: Int
  ) {
    getFiles(
      project: $project
      task: $task
      privat: $privat
      category: $category
      portfolio: $portfolio
      folder: $folder
      offset: $offset
      limit: $limit
    ) {
      ${fileData}
    }
  }
`;

export const GET_FILE = gql`
  query GetFile($file: ID) {
    getFile(file: $file) {
      ${fileData}
    }
  }
`;

export const SET_FILE = gql`
  mutation SetFile(
    $folder: ID
    $duration: Int
    $base64: String
    $category: String
    $name: String!
    $code: String!
    $type: String!
    $size: Float!
    $project: ID
    $task: ID
    $privat: ID
    $freelancer: ID
    $location: String!
  ) {
    setFile(
      folder: $folder
      duration: $duration
      base64: $base64
      category: $category
      name: $name
      code: $code
      type: $type
      size: $size
      project: $project
      task: $task
      privat: $privat
      freelancer: $freelancer
      location: $location
    ) {
      ${fileData}
    }
  }
`;

export const EDI_FILE = gql`
  mutation EdiFile($file: ID!, $shared: Boolean, $folder: ID, $name: String, $project: ID) {
    ediFile(file: $file, shared: $shared, folder: $folder, name: $name, project: $project) {
      ${fileData}
    }
  }
`;

export const DEL_FILE_MUTATION = gql`
  mutation DelFileMutation($file: ID!) {
    delFile(file: $file) {
      id
    }
  }
`;

export const SUB_FILE = gql`
  subscription SubFile($team: ID!) {
    subFile(team: $team) {
      ${fileData}
    }
  }
`;

export const GET_FOLDERS = gql`
  query GetFolders($type: String, $project: ID, $folder: ID) {
    getFolders(type: $type, project: $project, folder: $folder) {
      ${folderData}
    }
  }
`;

export const GET_FOLDER = gql`
  query GetFolder($folder: ID) {
    getFolder(folder: $folder) {
      ${folderData}
    }
  }
`;

export const SET_FOLDER = gql`
  mutation SetFolder(
    $name: String!
    $project: ID!
    $task: ID
    $level: Int
    $folder: ID
    $type: String
  ) {
    setFolder(
      name: $name
      project: $project
      task: $task
      level: $level
      folder: $folder
      type: $type
    ) {
      ${folderData}
    }
  }
`;

export const EDI_FOLDER = gql`
  mutation EdiFolder($name: String!, $folder: ID) {
    ediFolder(name: $name, folder: $folder) {
      ${folderData}
    }
  }
`;

export const DEL_FOLDER = gql`
  mutation DelFolder($folder: ID!) {
    delFolder(folder: $folder) {
      id
    }
  }
`;

export const SUB_FOLDER = gql`
  subscription SubFolder($team: ID!) {
    subFolder(team: $team) {
      ${folderData}
    }
  }
`;
