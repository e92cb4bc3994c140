// Teams (workspaces), membership and team switching.
// The operations are written in teams.graphql; the typed documents are generated from it.
export {
  GetTeamDocument as GET_TEAM,
  GetTeamsDocument as GET_TEAMS,
  SetTeamDocument as SET_TEAM,
  UpdateTeamDocument as UPDATE_TEAM,
  AddUserTeamDocument as ADD_USER_TEAM,
  RemoveUserTeamDocument as REMOVE_USER_TEAM,
  LeaveTeamDocument as LEAVE_TEAM,
  SubTeamDocument as SUB_TEAM,
  GetTeamDataDocument as GET_TEAM_DATA,
} from "./generated/graphql";
