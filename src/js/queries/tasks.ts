// Tasks, their time entries, code-hosting links and reports.
import { gql } from "@apollo/client";

import { taskData, trackingTimeData } from "./selection-sets";

export const GET_TASKS = gql`
  query GetTasks($project: ID) {
    getTasks(project: $project) {
      ${taskData}
    }
  }
`;

export const GET_TASK = gql`
  query GetTask($id: ID!) {
    getTask(id: $id) {
      ${taskData}
    }
  }
`;

export const SET_TASK = gql`
  mutation SetTask(
    $id: ID
    $stateProject: ID
    $name: String!
    $yjsState: Uint8Array
    $project: ID
    $color: String
    $sprint: ID
    $users: [ID!]
    $logo: String
    $cover: String
    $length: LengthInput
    $files: [ID]
    $deadline: DateTime
    $priority: Int
    $tags: [ID]
    $parentTask: ID
    $positionSection: Float
    $positionAsignee: Float
    $positionDuedate: Float
    $recurrentFrequency: String
    $recurrentAmount: Int
  ) {
    setTask(
      id: $id
      stateProject: $stateProject
      name: $name
      yjsState: $yjsState
      project: $project
      color: $color
      sprint: $sprint
      users: $users
      logo: $logo
      cover: $cover
      length: $length
      files: $files
      deadline: $deadline
      priority: $priority
      tags: $tags
      parentTask: $parentTask
      positionSection: $positionSection
      positionAsignee: $positionAsignee
      positionDuedate: $positionDuedate
      recurrentFrequency: $recurrentFrequency
      recurrentAmount: $recurrentAmount
    ) {
      ${taskData}
    }
  }
`;

export const EDI_TASK = gql`
  mutation EdiTask(
    $id: ID!
    $stateProject: ID
    $name: String
    $color: String
    $project: ID
    $newproject: ID
    $users: [ID]
    $logo: String
    $cover: String
    $length: LengthInput
    $deadline: DateTime
    $priority: Int
    $positionSection: Float
    $positionAsignee: Float
    $positionDuedate: Float
    $files: [ID]
    $tags: [ID]
    $sprint: ID
    $parentTask: ID
    $recurrentFrequency: String
    $recurrentAmount: Int
  ) {
    ediTask(
      id: $id
      stateProject: $stateProject
      name: $name
      color: $color
      project: $project
      newproject: $newproject
      users: $users
      logo: $logo
      cover: $cover
      length: $length
      deadline: $deadline
      priority: $priority
      positionSection: $positionSection
      positionAsignee: $positionAsignee
      positionDuedate: $positionDuedate
      files: $files
      tags: $tags
      sprint: $sprint
      parentTask: $parentTask
      recurrentFrequency: $recurrentFrequency
      recurrentAmount: $recurrentAmount
    ) {
      ${taskData}
    }
  }
`;

export const DEL_TASK = gql`
  mutation DelTask($task: ID!, $delSubtasks: Boolean) {
    delTask(task: $task, delSubtasks: $delSubtasks) {
      id
      parentTask {
        id
      }
    }
  }
`;

export const DUPLICATE_TASK = gql`
  mutation DuplicateTask($id: ID, $task: ID!) {
    duplicateTask(id: $id, task: $task) {
      ${taskData}
    }
  }
`;

export const FOLLOW_TASK = gql`
  mutation FollowTask($task: ID!) {
    followTask(task: $task) {
      ${taskData}
    }
  }
`;

export const UNFOLLOW_TASK = gql`
  mutation UnfollowTask($task: ID!) {
    unfollowTask(task: $task) {
      ${taskData}
    }
  }
`;

export const UPDATE_SUBTASK_POSITION = gql`
  mutation UpdateSubtaskPosition($task: ID!, $position: Float!) {
    updateSubtaskPosition(task: $task, position: $position)
  }
`;

export const ADD_TIME_ENTRY = gql`
  mutation AddTimeEntry(
    $task: ID!
    $duration: Int!
    $description: String
    $startTime: DateTime!
    $id: ID!
  ) {
    addTimeEntry(
      task: $task
      duration: $duration
      description: $description
      startTime: $startTime
      id: $id
    ) {
      ${trackingTimeData}
    }
  }
`;

export const REMOVE_TIME_ENTRY = gql`
  mutation RemoveTimeEntry($id: ID!) {
    removeTimeEntry(id: $id) {
      id
    }
  }
`;

export const LINK_GITHUB_PR = gql`
  mutation LinkGithubPR($taskId: ID!, $prUrl: String!) {
    linkGithubPR(taskId: $taskId, prUrl: $prUrl) {
      id
      type
      githubId
      number
      title
      url
      branch
      state
      metadata
      createdAt
    }
  }
`;

export const SUB_TASK = gql`
  subscription SubTask($team: ID!) {
    subTask(team: $team) {
      ${taskData}
    }
  }
`;

export const GET_REPORT = gql`
  query GetReport($projects: [ID], $startdate: String, $enddate: String) {
    getReport(projects: $projects, startdate: $startdate, enddate: $enddate) {
      teamTasks {
        id
        author {
          id
          firstname
          lastname
          profileImg
        }
        users {
          id
          firstname
          lastname
          profileImg
        }
        deadline
        createdAt
        updatedAt
        stateProject {
          id
          position
          icon
          value
        }
      }
    }
  }
`;

export const SUGGEST_PICS = gql`
  query SuggestPics($name: String!, $value: Int) {
    suggestPics(name: $name, value: $value) {
      img
      name
    }
  }
`;
