// Sign-in, sign-up, the current user and their settings.
import { gql } from "@apollo/client";

import { userData } from "./selection-sets";

export const LOGIN = gql`
  mutation Login($email: String!, $password: String, $project: ID) {
    login(email: $email, password: $password, project: $project) {
      token
      user {
        team {
          url
        }
      }
    }
  }
`;

export const LOGOUT = gql`
  mutation Logout {
    logout
  }
`;

export const REFRESH_TOKEN = gql`
  mutation RefreshToken {
    refreshToken {
      token
    }
  }
`;

export const SET_USER_BASIC = gql`
  mutation SetUserBasic(
    $google: String
    $promotion: Int
    $login: String
    $firstname: String
    $lastname: String
    $email: String
    $password: String
    $profileImg: String
    $project: ID
    $invited: ID
  ) {
    setUserBasic(
      google: $google
      promotion: $promotion
      login: $login
      firstname: $firstname
      lastname: $lastname
      email: $email
      password: $password
      profileImg: $profileImg
      project: $project
      invited: $invited
    ) {
      token
      user {
        id
        firstname
        lastname
        email
      }
    }
  }
`;

export const EDI_USER_BASIC = gql`
  mutation EdiUserBasic(
    $id: ID!
    $firstname: String!
    $lastname: String!
    $email: String!
    $password: String!
    $profileImg: String
    $token: String
  ) {
    ediUserBasic(
      id: $id
      firstname: $firstname
      lastname: $lastname
      email: $email
      password: $password
      profileImg: $profileImg
      token: $token
    ) {
      token
      user {
        id
      }
    }
  }
`;

export const VERIFY_ACCOUNT = gql`
  query VerifyAccount($email: String!, $token: String!) {
    verifyAccount(email: $email, token: $token) {
      token
      user {
        id
      }
    }
  }
`;

export const RESEND_EMAIL = gql`
  mutation ResendEmail($email: String!) {
    resendEmail(email: $email)
  }
`;

export const FORGOT_PASSWORD = gql`
  mutation ForgotPassword($email: String!) {
    forgotPassword(email: $email)
  }
`;

export const UPDATE_PASSWORD = gql`
  mutation UpdatePassword($email: String!, $password: String!, $token: String!) {
    updatePassword(email: $email, password: $password, token: $token) {
      token
      user {
        id
      }
    }
  }
`;

// A query despite its name. Answers "No Registered", "Pending Registration",
// "Pending Authentication", or something else for an address already in use.
export const CHECK_EMAIL_MUTATION = gql`
  query CheckEmailMutation($email: String!) {
    checkEmail(email: $email)
  }
`;

export const GET_USER_BASIC = gql`
  query GetUserBasic($id: ID!) {
    getUserBasic(id: $id) {
      id
      email
    }
  }
`;

export const GET_PROJECT_BASIC = gql`
  query GetProjectBasic($id: ID!) {
    getProjectBasic(id: $id) {
      id
      name
      logo
      color
    }
  }
`;

export const JOIN_PROJECT = gql`
  mutation JoinProject($project: ID!) {
    joinProject(project: $project) {
      id
    }
  }
`;

export const GET_USER = gql`
  query GetUser {
    getUser {
      ${userData}
    }
  }
`;

export const EDI_USER = gql`
  mutation EdiUser(
    $id: ID!
    $resume: FileInput
    $currency: String
    $rate: Int
    $firstname: String
    $lastname: String
    $description: String
    $email: String
    $password: String
    $profileImg: String
    $role: String
    $project: ID
    $theme: String
  ) {
    ediUser(
      id: $id
      resume: $resume
      currency: $currency
      rate: $rate
      firstname: $firstname
      lastname: $lastname
      description: $description
      email: $email
      password: $password
      profileImg: $profileImg
      role: $role
      project: $project
      theme: $theme
    ) {
      ${userData}
    }
  }
`;

export const EDI_USER_LANGUAGE = gql`
  mutation EdiUserLanguage($id: ID!, $language: String, $type: String) {
    ediUserLanguage(id: $id, language: $language, type: $type) {
      id
    }
  }
`;

export const SET_SETTING = gql`
  mutation SetSetting($id: ID, $name: String!, $active: Boolean!, $type: String) {
    setSetting(id: $id, name: $name, active: $active, type: $type) {
      id
      name
      active
    }
  }
`;

export const SET_IDBROWSER = gql`
  mutation SetIdbrowser($token: String) {
    setIdbrowser(token: $token)
  }
`;

export const GET_USERS = gql`
  query GetUsers($project: ID, $task: ID, $auth: Boolean) {
    getUsers(project: $project, task: $task, auth: $auth) {
      id
      firstname
      lastname
      profileImg
      email
      isAuth
    }
  }
`;

export const SUB_USER = gql`
  subscription SubUser($team: ID!) {
    subUser(team: $team) {
      ${userData}
    }
  }
`;

export const REMOVE_ACCOUNT = gql`
  mutation RemoveAccount {
    removeAccount
  }
`;
