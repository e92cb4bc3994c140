// Teams (workspaces), membership and team switching.
import { gql } from "@apollo/client";

import { teamData } from "./selection-sets";

export const GET_TEAM = gql`
  query GetTeam {
    getTeam {
      ${teamData}
    }
  }
`;

export const GET_TEAMS = gql`
  query GetTeams {
    getTeams {
      ${teamData}
    }
  }
`;

export const SET_TEAM = gql`
  mutation SetTeam($name: String, $logo: String) {
    setTeam(name: $name, logo: $logo) {
      ${teamData}
    }
  }
`;

export const UPDATE_TEAM = gql`
  mutation UpdateTeam(
    $team: ID!
    $logo: String
    $url: String
    $user: ID
    $kick: ID
    $name: String
    $type: String
    $ambientAnswers: Boolean
    $brainMention: Boolean
    $reportsAi: Boolean
  ) {
    updateTeam(
      team: $team
      logo: $logo
      url: $url
      user: $user
      kick: $kick
      name: $name
      type: $type
      ambientAnswers: $ambientAnswers
      brainMention: $brainMention
      reportsAi: $reportsAi
    ) {
      ${teamData}
    }
  }
`;

export const ADD_USER_TEAM = gql`
  mutation AddUserTeam($text: String, $email: String, $id: ID, $type: String) {
    addUserTeam(text: $text, email: $email, id: $id, type: $type) {
      ${teamData}
    }
  }
`;

export const REMOVE_USER_TEAM = gql`
  mutation RemoveUserTeam($user: ID!, $team: ID!) {
    removeUserTeam(user: $user, team: $team) {
      ${teamData}
    }
  }
`;

export const LEAVE_TEAM = gql`
  mutation LeaveTeam($team: ID!) {
    leaveTeam(team: $team) {
      ${teamData}
    }
  }
`;

export const SUB_TEAM = gql`
  subscription SubTeam($user: ID!) {
    subTeam(user: $user) {
      ${teamData}
    }
  }
`;

// Needs no session: the team behind a shared file, a shared document or a meeting room.
export const GET_TEAM_DATA = gql`
  query GetTeamData($file: ID, $doc: ID, $meetingroom: ID) {
    getTeamData(file: $file, doc: $doc, meetingroom: $meetingroom) {
      logo
      name
    }
  }
`;
