// The code-hosting (GitHub) integration.
// The operations are written in github.graphql; the typed documents are generated from it.
export {
  GetGithubInstallationsDocument as GET_GITHUB_INSTALLATIONS,
  UpdateGithubInstallationSettingsDocument as UPDATE_GITHUB_INSTALLATION_SETTINGS,
  DisconnectGithubInstallationDocument as DISCONNECT_GITHUB_INSTALLATION,
  SubGithubInstallationDocument as SUB_GITHUB_INSTALLATION,
} from "./generated/graphql";
