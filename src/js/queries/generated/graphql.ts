import type { TypedDocumentNode as DocumentNode } from '@graphql-typed-document-node/core';
import { gql } from '@apollo/client';
export type Maybe<T> = T | null;
export type InputMaybe<T> = Maybe<T>;
export type Exact<T extends { [key: string]: unknown }> = { [K in keyof T]: T[K] };
export type MakeOptional<T, K extends keyof T> = Omit<T, K> & { [SubKey in K]?: Maybe<T[SubKey]> };
export type MakeMaybe<T, K extends keyof T> = Omit<T, K> & { [SubKey in K]: Maybe<T[SubKey]> };
export type MakeEmpty<T extends { [key: string]: unknown }, K extends keyof T> = { [_ in K]?: never };
export type Incremental<T> = T | { [P in keyof T]?: P extends ' $fragmentName' | '__typename' ? T[P] : never };
/** All built-in and custom scalars, mapped to their actual values */
export type Scalars = {
  ID: { input: string; output: string; }
  String: { input: string; output: string; }
  Boolean: { input: boolean; output: boolean; }
  Int: { input: number; output: number; }
  Float: { input: number; output: number; }
  DateTime: { input: string; output: string; }
  JSON: { input: Record<string, unknown>; output: Record<string, unknown>; }
  Uint8Array: { input: string; output: string; }
};

export type Employee = {
  email: Scalars['String']['input'];
};

export type EntityInput = {
  end: Scalars['Int']['input'];
  idMention: Scalars['ID']['input'];
  label?: InputMaybe<Scalars['String']['input']>;
  start: Scalars['Int']['input'];
  type: Scalars['String']['input'];
};

export type FileInput = {
  location?: InputMaybe<Scalars['String']['input']>;
  name?: InputMaybe<Scalars['String']['input']>;
  size?: InputMaybe<Scalars['Float']['input']>;
  type?: InputMaybe<Scalars['String']['input']>;
};

export type LengthInput = {
  days?: InputMaybe<Scalars['Int']['input']>;
  hours?: InputMaybe<Scalars['Int']['input']>;
  minutes?: InputMaybe<Scalars['Int']['input']>;
  weeks?: InputMaybe<Scalars['Int']['input']>;
};

export type LoginMutationVariables = Exact<{
  email: Scalars['String']['input'];
  password?: InputMaybe<Scalars['String']['input']>;
  project?: InputMaybe<Scalars['ID']['input']>;
}>;


export type LoginMutation = { __typename?: 'Mutation', login?: { __typename?: 'AuthPayload', token?: string | null, user?: { __typename?: 'User', team?: { __typename?: 'Team', url?: string | null } | null } | null } | null };

export type LogoutMutationVariables = Exact<{ [key: string]: never; }>;


export type LogoutMutation = { __typename?: 'Mutation', logout?: boolean | null };

export type RefreshTokenMutationVariables = Exact<{ [key: string]: never; }>;


export type RefreshTokenMutation = { __typename?: 'Mutation', refreshToken?: { __typename?: 'AuthPayload', token?: string | null } | null };

export type SetUserBasicMutationVariables = Exact<{
  google?: InputMaybe<Scalars['String']['input']>;
  promotion?: InputMaybe<Scalars['Int']['input']>;
  login?: InputMaybe<Scalars['String']['input']>;
  firstname?: InputMaybe<Scalars['String']['input']>;
  lastname?: InputMaybe<Scalars['String']['input']>;
  email?: InputMaybe<Scalars['String']['input']>;
  password?: InputMaybe<Scalars['String']['input']>;
  profileImg?: InputMaybe<Scalars['String']['input']>;
  project?: InputMaybe<Scalars['ID']['input']>;
  invited?: InputMaybe<Scalars['ID']['input']>;
}>;


export type SetUserBasicMutation = { __typename?: 'Mutation', setUserBasic?: { __typename?: 'AuthPayload', token?: string | null, user?: { __typename?: 'User', id: string, firstname?: string | null, lastname?: string | null, email?: string | null } | null } | null };

export type EdiUserBasicMutationVariables = Exact<{
  id: Scalars['ID']['input'];
  firstname: Scalars['String']['input'];
  lastname: Scalars['String']['input'];
  email: Scalars['String']['input'];
  password: Scalars['String']['input'];
  profileImg?: InputMaybe<Scalars['String']['input']>;
  token?: InputMaybe<Scalars['String']['input']>;
}>;


export type EdiUserBasicMutation = { __typename?: 'Mutation', ediUserBasic?: { __typename?: 'AuthPayload', token?: string | null, user?: { __typename?: 'User', id: string } | null } | null };

export type VerifyAccountQueryVariables = Exact<{
  email: Scalars['String']['input'];
  token: Scalars['String']['input'];
}>;


export type VerifyAccountQuery = { __typename?: 'Query', verifyAccount?: { __typename?: 'AuthPayload', token?: string | null, user?: { __typename?: 'User', id: string } | null } | null };

export type ResendEmailMutationVariables = Exact<{
  email: Scalars['String']['input'];
}>;


export type ResendEmailMutation = { __typename?: 'Mutation', resendEmail?: boolean | null };

export type ForgotPasswordMutationVariables = Exact<{
  email: Scalars['String']['input'];
}>;


export type ForgotPasswordMutation = { __typename?: 'Mutation', forgotPassword?: boolean | null };

export type UpdatePasswordMutationVariables = Exact<{
  email: Scalars['String']['input'];
  password: Scalars['String']['input'];
  token: Scalars['String']['input'];
}>;


export type UpdatePasswordMutation = { __typename?: 'Mutation', updatePassword?: { __typename?: 'AuthPayload', token?: string | null, user?: { __typename?: 'User', id: string } | null } | null };

export type CheckEmailMutationQueryVariables = Exact<{
  email: Scalars['String']['input'];
}>;


export type CheckEmailMutationQuery = { __typename?: 'Query', checkEmail?: string | null };

export type GetUserBasicQueryVariables = Exact<{
  id: Scalars['ID']['input'];
  token?: InputMaybe<Scalars['String']['input']>;
}>;


export type GetUserBasicQuery = { __typename?: 'Query', getUserBasic?: { __typename?: 'User', id: string, email?: string | null } | null };

export type GetProjectBasicQueryVariables = Exact<{
  id: Scalars['ID']['input'];
}>;


export type GetProjectBasicQuery = { __typename?: 'Query', getProjectBasic?: { __typename?: 'Project', id: string, name?: string | null, logo?: string | null, color?: string | null } | null };

export type JoinProjectMutationVariables = Exact<{
  project: Scalars['ID']['input'];
}>;


export type JoinProjectMutation = { __typename?: 'Mutation', joinProject?: { __typename?: 'Project', id: string } | null };

export type GetUserQueryVariables = Exact<{ [key: string]: never; }>;


export type GetUserQuery = { __typename?: 'Query', getUser?: { __typename?: 'User', id: string, email?: string | null, language?: string | null, theme?: string | null, firstname?: string | null, lastname?: string | null, role?: string | null, profileImg?: string | null, logged?: boolean | null, login?: string | null, createdAt?: string | null, deviceId?: string | null, settings?: Array<{ __typename?: 'Setting', id: string, name?: string | null, active?: boolean | null }> | null } | null };

export type EdiUserMutationVariables = Exact<{
  id: Scalars['ID']['input'];
  resume?: InputMaybe<FileInput>;
  currency?: InputMaybe<Scalars['String']['input']>;
  rate?: InputMaybe<Scalars['Int']['input']>;
  firstname?: InputMaybe<Scalars['String']['input']>;
  lastname?: InputMaybe<Scalars['String']['input']>;
  description?: InputMaybe<Scalars['String']['input']>;
  email?: InputMaybe<Scalars['String']['input']>;
  password?: InputMaybe<Scalars['String']['input']>;
  currentPassword?: InputMaybe<Scalars['String']['input']>;
  profileImg?: InputMaybe<Scalars['String']['input']>;
  role?: InputMaybe<Scalars['String']['input']>;
  project?: InputMaybe<Scalars['ID']['input']>;
  theme?: InputMaybe<Scalars['String']['input']>;
}>;


export type EdiUserMutation = { __typename?: 'Mutation', ediUser?: { __typename?: 'User', id: string, email?: string | null, language?: string | null, theme?: string | null, firstname?: string | null, lastname?: string | null, role?: string | null, profileImg?: string | null, logged?: boolean | null, login?: string | null, createdAt?: string | null, deviceId?: string | null, settings?: Array<{ __typename?: 'Setting', id: string, name?: string | null, active?: boolean | null }> | null } | null };

export type EdiUserLanguageMutationVariables = Exact<{
  id: Scalars['ID']['input'];
  language?: InputMaybe<Scalars['String']['input']>;
  type?: InputMaybe<Scalars['String']['input']>;
}>;


export type EdiUserLanguageMutation = { __typename?: 'Mutation', ediUserLanguage?: { __typename?: 'User', id: string } | null };

export type SetSettingMutationVariables = Exact<{
  id?: InputMaybe<Scalars['ID']['input']>;
  name: Scalars['String']['input'];
  active: Scalars['Boolean']['input'];
  type?: InputMaybe<Scalars['String']['input']>;
}>;


export type SetSettingMutation = { __typename?: 'Mutation', setSetting?: { __typename?: 'Setting', id: string, name?: string | null, active?: boolean | null } | null };

export type SetIdbrowserMutationVariables = Exact<{
  token?: InputMaybe<Scalars['String']['input']>;
}>;


export type SetIdbrowserMutation = { __typename?: 'Mutation', setIdbrowser?: boolean | null };

export type GetUsersQueryVariables = Exact<{
  project?: InputMaybe<Scalars['ID']['input']>;
  task?: InputMaybe<Scalars['ID']['input']>;
  auth?: InputMaybe<Scalars['Boolean']['input']>;
}>;


export type GetUsersQuery = { __typename?: 'Query', getUsers?: Array<{ __typename?: 'User', id: string, firstname?: string | null, lastname?: string | null, profileImg?: string | null, email?: string | null, isAuth?: boolean | null }> | null };

export type SubUserSubscriptionVariables = Exact<{
  team: Scalars['ID']['input'];
}>;


export type SubUserSubscription = { __typename?: 'Subscription', subUser?: { __typename?: 'User', isAuth?: boolean | null, id: string, email?: string | null, language?: string | null, theme?: string | null, firstname?: string | null, lastname?: string | null, role?: string | null, profileImg?: string | null, logged?: boolean | null, login?: string | null, createdAt?: string | null, deviceId?: string | null, settings?: Array<{ __typename?: 'Setting', id: string, name?: string | null, active?: boolean | null }> | null } | null };

export type RemoveAccountMutationVariables = Exact<{ [key: string]: never; }>;


export type RemoveAccountMutation = { __typename?: 'Mutation', removeAccount?: boolean | null };

export type GetAiConversationsQueryVariables = Exact<{ [key: string]: never; }>;


export type GetAiConversationsQuery = { __typename?: 'Query', getAiConversations?: Array<{ __typename?: 'ConversationAi', id: string, name?: string | null, type?: string | null, createdAt?: string | null, lastMessage?: string | null }> | null };

export type SetAiConversationMutationVariables = Exact<{
  type?: InputMaybe<Scalars['String']['input']>;
}>;


export type SetAiConversationMutation = { __typename?: 'Mutation', setAiConversation?: { __typename?: 'ConversationAi', id: string, name?: string | null, type?: string | null, createdAt?: string | null, lastMessage?: string | null } | null };

export type DelAiConversationMutationVariables = Exact<{
  id: Scalars['ID']['input'];
}>;


export type DelAiConversationMutation = { __typename?: 'Mutation', delAiConversation?: { __typename?: 'ConversationAi', id: string, name?: string | null, type?: string | null, createdAt?: string | null, lastMessage?: string | null } | null };

export type GetAiMessagesQueryVariables = Exact<{
  aiconversation: Scalars['ID']['input'];
}>;


export type GetAiMessagesQuery = { __typename?: 'Query', getAiMessages?: Array<{ __typename?: 'MessageAi', id: string, body?: string | null, type?: string | null, createdAt?: string | null }> | null };

export type SetAiMessageMutationVariables = Exact<{
  aiconversation?: InputMaybe<Scalars['ID']['input']>;
  body?: InputMaybe<Scalars['String']['input']>;
  type?: InputMaybe<Scalars['String']['input']>;
  persona?: InputMaybe<Scalars['String']['input']>;
  tone?: InputMaybe<Scalars['String']['input']>;
}>;


export type SetAiMessageMutation = { __typename?: 'Mutation', setAiMessage?: { __typename?: 'MessageAi', id: string, body?: string | null, type?: string | null, createdAt?: string | null } | null };

export type GetReportsQueryVariables = Exact<{
  project?: InputMaybe<Scalars['ID']['input']>;
  date?: InputMaybe<Scalars['String']['input']>;
}>;


export type GetReportsQuery = { __typename?: 'Query', getReports?: Array<{ __typename?: 'Report', id: string, content?: string | null, dateStart?: string | null, dateEnd?: string | null, space?: { __typename?: 'Project', id: string, name?: string | null, logo?: string | null, color?: string | null } | null }> | null };

export type GetVideocallsQueryVariables = Exact<{ [key: string]: never; }>;


export type GetVideocallsQuery = { __typename?: 'Query', getVideocalls?: Array<{ __typename?: 'Videocall', id: string, name?: string | null, createdAt?: string | null, updatedAt?: string | null, finishedAt?: string | null, meetingroom?: { __typename?: 'Meetingroom', id: string } | null, project?: { __typename?: 'Project', id: string } | null, task?: { __typename?: 'Task', id: string } | null, privat?: { __typename?: 'Privat', id: string } | null, meeting?: { __typename?: 'Meeting', meetingId?: string | null, externalMeetingId?: string | null, mediaRegion?: string | null, mediaPlacement?: { __typename?: 'MediaPlacement', audioHostUrl?: string | null, screenDataUrl?: string | null, screenSharingUrl?: string | null, screenViewingUrl?: string | null, signalingUrl?: string | null, turnControlUrl?: string | null } | null } | null, attendee?: { __typename?: 'Attendee', attendeeId?: string | null, joinToken?: string | null, externalUserId?: string | null } | null, users?: Array<{ __typename?: 'User', id: string, firstname?: string | null, lastname?: string | null, profileImg?: string | null }> | null }> | null };

export type JoinVideocallMutationVariables = Exact<{
  privat?: InputMaybe<Scalars['ID']['input']>;
  project?: InputMaybe<Scalars['ID']['input']>;
  task?: InputMaybe<Scalars['ID']['input']>;
  meetingroom?: InputMaybe<Scalars['ID']['input']>;
  videocall?: InputMaybe<Scalars['ID']['input']>;
  externalUserName?: InputMaybe<Scalars['String']['input']>;
}>;


export type JoinVideocallMutation = { __typename?: 'Mutation', joinVideocall?: { __typename?: 'Videocall', id: string, name?: string | null, createdAt?: string | null, updatedAt?: string | null, finishedAt?: string | null, meetingroom?: { __typename?: 'Meetingroom', id: string } | null, project?: { __typename?: 'Project', id: string } | null, task?: { __typename?: 'Task', id: string } | null, privat?: { __typename?: 'Privat', id: string } | null, meeting?: { __typename?: 'Meeting', meetingId?: string | null, externalMeetingId?: string | null, mediaRegion?: string | null, mediaPlacement?: { __typename?: 'MediaPlacement', audioHostUrl?: string | null, screenDataUrl?: string | null, screenSharingUrl?: string | null, screenViewingUrl?: string | null, signalingUrl?: string | null, turnControlUrl?: string | null } | null } | null, attendee?: { __typename?: 'Attendee', attendeeId?: string | null, joinToken?: string | null, externalUserId?: string | null } | null, users?: Array<{ __typename?: 'User', id: string, firstname?: string | null, lastname?: string | null, profileImg?: string | null }> | null } | null };

export type LeaveVideocallMutationVariables = Exact<{
  videocall: Scalars['ID']['input'];
}>;


export type LeaveVideocallMutation = { __typename?: 'Mutation', leaveVideocall?: { __typename?: 'Videocall', id: string, name?: string | null, createdAt?: string | null, updatedAt?: string | null, finishedAt?: string | null, meetingroom?: { __typename?: 'Meetingroom', id: string } | null, project?: { __typename?: 'Project', id: string } | null, task?: { __typename?: 'Task', id: string } | null, privat?: { __typename?: 'Privat', id: string } | null, meeting?: { __typename?: 'Meeting', meetingId?: string | null, externalMeetingId?: string | null, mediaRegion?: string | null, mediaPlacement?: { __typename?: 'MediaPlacement', audioHostUrl?: string | null, screenDataUrl?: string | null, screenSharingUrl?: string | null, screenViewingUrl?: string | null, signalingUrl?: string | null, turnControlUrl?: string | null } | null } | null, attendee?: { __typename?: 'Attendee', attendeeId?: string | null, joinToken?: string | null, externalUserId?: string | null } | null, users?: Array<{ __typename?: 'User', id: string, firstname?: string | null, lastname?: string | null, profileImg?: string | null }> | null } | null };

export type SubVideocallSubscriptionVariables = Exact<{ [key: string]: never; }>;


export type SubVideocallSubscription = { __typename?: 'Subscription', subVideocall?: { __typename?: 'Videocall', id: string, name?: string | null, createdAt?: string | null, updatedAt?: string | null, finishedAt?: string | null, meetingroom?: { __typename?: 'Meetingroom', id: string } | null, project?: { __typename?: 'Project', id: string } | null, task?: { __typename?: 'Task', id: string } | null, privat?: { __typename?: 'Privat', id: string } | null, meeting?: { __typename?: 'Meeting', meetingId?: string | null, externalMeetingId?: string | null, mediaRegion?: string | null, mediaPlacement?: { __typename?: 'MediaPlacement', audioHostUrl?: string | null, screenDataUrl?: string | null, screenSharingUrl?: string | null, screenViewingUrl?: string | null, signalingUrl?: string | null, turnControlUrl?: string | null } | null } | null, attendee?: { __typename?: 'Attendee', attendeeId?: string | null, joinToken?: string | null, externalUserId?: string | null } | null, users?: Array<{ __typename?: 'User', id: string, firstname?: string | null, lastname?: string | null, profileImg?: string | null }> | null } | null };

export type GetWallsQueryVariables = Exact<{
  project?: InputMaybe<Scalars['ID']['input']>;
  folder?: InputMaybe<Scalars['ID']['input']>;
  limit?: InputMaybe<Scalars['Int']['input']>;
  offset?: InputMaybe<Scalars['Int']['input']>;
}>;


export type GetWallsQuery = { __typename?: 'Query', getWalls?: Array<{ __typename?: 'Wall', id: string, title?: string | null, emoji?: string | null, cover?: string | null, shared?: boolean | null, hasYjsState?: boolean | null, description?: string | null, updatedAt?: string | null, folder?: { __typename?: 'Folder', id: string } | null, project?: { __typename?: 'Project', id: string } | null }> | null };

export type GetWallQueryVariables = Exact<{
  id: Scalars['ID']['input'];
}>;


export type GetWallQuery = { __typename?: 'Query', getWall?: { __typename?: 'Wall', id: string, title?: string | null, emoji?: string | null, cover?: string | null, shared?: boolean | null, hasYjsState?: boolean | null, description?: string | null, updatedAt?: string | null, folder?: { __typename?: 'Folder', id: string } | null, project?: { __typename?: 'Project', id: string } | null } | null };

export type GetWorkspaceQueryVariables = Exact<{
  workspace: Scalars['ID']['input'];
}>;


export type GetWorkspaceQuery = { __typename?: 'Query', getWorkspace?: { __typename?: 'Wall', title?: string | null, cover?: string | null, emoji?: string | null, shared?: boolean | null, description?: string | null } | null };

export type GetBlocknoteQueryVariables = Exact<{
  id: Scalars['ID']['input'];
}>;


export type GetBlocknoteQuery = { __typename?: 'Query', getBlocknote?: { __typename?: 'Blocknote', hasYjsState?: boolean | null, content?: string | null } | null };

export type SetWorkspaceMutationVariables = Exact<{
  id?: InputMaybe<Scalars['ID']['input']>;
  title?: InputMaybe<Scalars['String']['input']>;
  project?: InputMaybe<Scalars['ID']['input']>;
  folder?: InputMaybe<Scalars['ID']['input']>;
  description?: InputMaybe<Scalars['String']['input']>;
}>;


export type SetWorkspaceMutation = { __typename?: 'Mutation', setWorkspace?: { __typename?: 'Wall', id: string, title?: string | null, emoji?: string | null, cover?: string | null, shared?: boolean | null, hasYjsState?: boolean | null, description?: string | null, updatedAt?: string | null, folder?: { __typename?: 'Folder', id: string } | null, project?: { __typename?: 'Project', id: string } | null } | null };

export type UpdateWallMutationVariables = Exact<{
  wall: Scalars['ID']['input'];
  description?: InputMaybe<Scalars['String']['input']>;
  cover?: InputMaybe<Scalars['String']['input']>;
  title?: InputMaybe<Scalars['String']['input']>;
  emoji?: InputMaybe<Scalars['String']['input']>;
  shared?: InputMaybe<Scalars['Boolean']['input']>;
  folder?: InputMaybe<Scalars['ID']['input']>;
  project?: InputMaybe<Scalars['ID']['input']>;
}>;


export type UpdateWallMutation = { __typename?: 'Mutation', updateWall?: { __typename?: 'Wall', id: string, title?: string | null, emoji?: string | null, cover?: string | null, shared?: boolean | null, hasYjsState?: boolean | null, description?: string | null, updatedAt?: string | null, folder?: { __typename?: 'Folder', id: string } | null, project?: { __typename?: 'Project', id: string } | null } | null };

export type DelWorkspaceMutationVariables = Exact<{
  wall: Scalars['ID']['input'];
}>;


export type DelWorkspaceMutation = { __typename?: 'Mutation', delWorkspace?: { __typename?: 'Wall', id: string } | null };

export type SubDocSubscriptionVariables = Exact<{
  team: Scalars['ID']['input'];
}>;


export type SubDocSubscription = { __typename?: 'Subscription', subDoc?: { __typename?: 'Wall', id: string, title?: string | null, emoji?: string | null, cover?: string | null, shared?: boolean | null, hasYjsState?: boolean | null, description?: string | null, updatedAt?: string | null, folder?: { __typename?: 'Folder', id: string } | null, project?: { __typename?: 'Project', id: string } | null } | null };

export type SignedDownloadPublicURLDocQueryVariables = Exact<{
  url: Scalars['String']['input'];
}>;


export type SignedDownloadPublicURLDocQuery = { __typename?: 'Query', signedDownloadPublicURLDoc?: string | null };

export type GetEventsQueryVariables = Exact<{
  limit?: InputMaybe<Scalars['Int']['input']>;
  offset?: InputMaybe<Scalars['Int']['input']>;
  startDate?: InputMaybe<Scalars['DateTime']['input']>;
  endDate?: InputMaybe<Scalars['DateTime']['input']>;
}>;


export type GetEventsQuery = { __typename?: 'Query', getEvents?: Array<{ __typename?: 'Event', id: string, title?: string | null, description?: string | null, startDate?: string | null, endDate?: string | null, type?: string | null, recurring?: string | null, createdAt?: string | null, updatedAt?: string | null, meet?: { __typename?: 'Meetingroom', id: string } | null, author?: { __typename?: 'User', id: string, firstname?: string | null, lastname?: string | null, profileImg?: string | null } | null, usersInvited?: Array<{ __typename?: 'User', id: string, firstname?: string | null, lastname?: string | null, profileImg?: string | null, email?: string | null }> | null, usersAccepted?: Array<{ __typename?: 'User', id: string, firstname?: string | null, lastname?: string | null, profileImg?: string | null, email?: string | null }> | null, usersRejected?: Array<{ __typename?: 'User', id: string, firstname?: string | null, lastname?: string | null, profileImg?: string | null, email?: string | null }> | null }> | null };

export type GetEventQueryVariables = Exact<{
  id?: InputMaybe<Scalars['ID']['input']>;
  meet?: InputMaybe<Scalars['ID']['input']>;
}>;


export type GetEventQuery = { __typename?: 'Query', getEvent?: { __typename?: 'Event', id: string, title?: string | null, description?: string | null, startDate?: string | null, endDate?: string | null, type?: string | null, recurring?: string | null, createdAt?: string | null, updatedAt?: string | null, meet?: { __typename?: 'Meetingroom', id: string } | null, author?: { __typename?: 'User', id: string, firstname?: string | null, lastname?: string | null, profileImg?: string | null } | null, usersInvited?: Array<{ __typename?: 'User', id: string, firstname?: string | null, lastname?: string | null, profileImg?: string | null, email?: string | null }> | null, usersAccepted?: Array<{ __typename?: 'User', id: string, firstname?: string | null, lastname?: string | null, profileImg?: string | null, email?: string | null }> | null, usersRejected?: Array<{ __typename?: 'User', id: string, firstname?: string | null, lastname?: string | null, profileImg?: string | null, email?: string | null }> | null } | null };

export type SetEventMutationVariables = Exact<{
  id?: InputMaybe<Scalars['ID']['input']>;
  title: Scalars['String']['input'];
  description: Scalars['String']['input'];
  startDate: Scalars['DateTime']['input'];
  endDate: Scalars['DateTime']['input'];
  type: Scalars['String']['input'];
  recurring: Scalars['String']['input'];
  invited?: InputMaybe<Array<InputMaybe<Scalars['ID']['input']>> | InputMaybe<Scalars['ID']['input']>>;
  guests?: InputMaybe<Array<InputMaybe<Scalars['String']['input']>> | InputMaybe<Scalars['String']['input']>>;
  meeting?: InputMaybe<Scalars['ID']['input']>;
}>;


export type SetEventMutation = { __typename?: 'Mutation', setEvent?: { __typename?: 'Event', id: string, title?: string | null, description?: string | null, startDate?: string | null, endDate?: string | null, type?: string | null, recurring?: string | null, createdAt?: string | null, updatedAt?: string | null, meet?: { __typename?: 'Meetingroom', id: string } | null, author?: { __typename?: 'User', id: string, firstname?: string | null, lastname?: string | null, profileImg?: string | null } | null, usersInvited?: Array<{ __typename?: 'User', id: string, firstname?: string | null, lastname?: string | null, profileImg?: string | null, email?: string | null }> | null, usersAccepted?: Array<{ __typename?: 'User', id: string, firstname?: string | null, lastname?: string | null, profileImg?: string | null, email?: string | null }> | null, usersRejected?: Array<{ __typename?: 'User', id: string, firstname?: string | null, lastname?: string | null, profileImg?: string | null, email?: string | null }> | null } | null };

export type ediEventMutationVariables = Exact<{
  id: Scalars['ID']['input'];
  title?: InputMaybe<Scalars['String']['input']>;
  description?: InputMaybe<Scalars['String']['input']>;
  startDate?: InputMaybe<Scalars['DateTime']['input']>;
  endDate?: InputMaybe<Scalars['DateTime']['input']>;
  type?: InputMaybe<Scalars['String']['input']>;
  recurring?: InputMaybe<Scalars['String']['input']>;
  invited?: InputMaybe<Array<InputMaybe<Scalars['ID']['input']>> | InputMaybe<Scalars['ID']['input']>>;
  accepted?: InputMaybe<Array<InputMaybe<Scalars['ID']['input']>> | InputMaybe<Scalars['ID']['input']>>;
  rejected?: InputMaybe<Array<InputMaybe<Scalars['ID']['input']>> | InputMaybe<Scalars['ID']['input']>>;
  guests?: InputMaybe<Array<InputMaybe<Scalars['String']['input']>> | InputMaybe<Scalars['String']['input']>>;
  meeting?: InputMaybe<Scalars['ID']['input']>;
}>;


export type ediEventMutation = { __typename?: 'Mutation', ediEvent?: { __typename?: 'Event', id: string, title?: string | null, description?: string | null, startDate?: string | null, endDate?: string | null, type?: string | null, recurring?: string | null, createdAt?: string | null, updatedAt?: string | null, meet?: { __typename?: 'Meetingroom', id: string } | null, author?: { __typename?: 'User', id: string, firstname?: string | null, lastname?: string | null, profileImg?: string | null } | null, usersInvited?: Array<{ __typename?: 'User', id: string, firstname?: string | null, lastname?: string | null, profileImg?: string | null, email?: string | null }> | null, usersAccepted?: Array<{ __typename?: 'User', id: string, firstname?: string | null, lastname?: string | null, profileImg?: string | null, email?: string | null }> | null, usersRejected?: Array<{ __typename?: 'User', id: string, firstname?: string | null, lastname?: string | null, profileImg?: string | null, email?: string | null }> | null } | null };

export type DelEventMutationVariables = Exact<{
  id: Scalars['ID']['input'];
}>;


export type DelEventMutation = { __typename?: 'Mutation', delEvent?: { __typename?: 'Event', id: string } | null };

export type SubEventSubscriptionVariables = Exact<{ [key: string]: never; }>;


export type SubEventSubscription = { __typename?: 'Subscription', subEvent?: { __typename?: 'Event', id: string, title?: string | null, description?: string | null, startDate?: string | null, endDate?: string | null, type?: string | null, recurring?: string | null, createdAt?: string | null, updatedAt?: string | null, meet?: { __typename?: 'Meetingroom', id: string } | null, author?: { __typename?: 'User', id: string, firstname?: string | null, lastname?: string | null, profileImg?: string | null } | null, usersInvited?: Array<{ __typename?: 'User', id: string, firstname?: string | null, lastname?: string | null, profileImg?: string | null, email?: string | null }> | null, usersAccepted?: Array<{ __typename?: 'User', id: string, firstname?: string | null, lastname?: string | null, profileImg?: string | null, email?: string | null }> | null, usersRejected?: Array<{ __typename?: 'User', id: string, firstname?: string | null, lastname?: string | null, profileImg?: string | null, email?: string | null }> | null } | null };

export type GetEventsCalendarQueryVariables = Exact<{ [key: string]: never; }>;


export type GetEventsCalendarQuery = { __typename?: 'Query', getEventsCalendar?: Array<{ __typename?: 'EventCalendar', title?: string | null, description?: string | null, start?: string | null, end?: string | null, location?: string | null, calendar?: string | null }> | null };

export type GetEventsTasksQueryVariables = Exact<{ [key: string]: never; }>;


export type GetEventsTasksQuery = { __typename?: 'Query', getEventsTasks?: Array<{ __typename?: 'EventCalendar', title?: string | null, description?: string | null, start?: string | null, end?: string | null, location?: string | null, calendar?: string | null, project?: { __typename?: 'Project', id: string } | null }> | null };

export type GetCalendarsQueryVariables = Exact<{ [key: string]: never; }>;


export type GetCalendarsQuery = { __typename?: 'Query', getCalendars?: Array<{ __typename?: 'Calendar', id: string, selected?: boolean | null, googleid?: string | null, summary?: string | null, description?: string | null, backgroundColor?: string | null, synced?: { __typename?: 'CalendarAccount', id: string } | null }> | null };

export type GetCalendarAccountsQueryVariables = Exact<{ [key: string]: never; }>;


export type GetCalendarAccountsQuery = { __typename?: 'Query', getCalendarAccounts?: Array<{ __typename?: 'CalendarAccount', id: string, email?: string | null, picture?: string | null, feature?: string | null, type?: string | null, active?: boolean | null }> | null };

export type SyncFeatureCalendarMutationVariables = Exact<{
  sync?: InputMaybe<Scalars['ID']['input']>;
  feature: Scalars['String']['input'];
  active: Scalars['Boolean']['input'];
}>;


export type SyncFeatureCalendarMutation = { __typename?: 'Mutation', syncFeatureCalendar?: { __typename?: 'CalendarAccount', id: string, email?: string | null, picture?: string | null, feature?: string | null, type?: string | null, active?: boolean | null } | null };

export type SelectCalendarMutationVariables = Exact<{
  googleid: Scalars['String']['input'];
  selected: Scalars['Boolean']['input'];
}>;


export type SelectCalendarMutation = { __typename?: 'Mutation', selectCalendar?: { __typename?: 'Calendar', id: string, selected?: boolean | null, googleid?: string | null, summary?: string | null, description?: string | null, backgroundColor?: string | null, synced?: { __typename?: 'CalendarAccount', id: string } | null } | null };

export type RemoveCalendarAccountMutationVariables = Exact<{
  account: Scalars['ID']['input'];
}>;


export type RemoveCalendarAccountMutation = { __typename?: 'Mutation', removeCalendarAccount?: { __typename?: 'CalendarAccount', id: string, email?: string | null, picture?: string | null } | null };

export type SignedUploadURLQueryVariables = Exact<{
  filename: Scalars['String']['input'];
  filetype: Scalars['String']['input'];
}>;


export type SignedUploadURLQuery = { __typename?: 'Query', signedUploadURL?: { __typename?: 'SignedUrl', original?: string | null } | null };

export type SignedDownloadPublicURLQueryVariables = Exact<{
  file: Scalars['ID']['input'];
}>;


export type SignedDownloadPublicURLQuery = { __typename?: 'Query', signedDownloadPublicURL?: string | null };

export type GetFilesQueryVariables = Exact<{
  project?: InputMaybe<Scalars['ID']['input']>;
  task?: InputMaybe<Scalars['ID']['input']>;
  privat?: InputMaybe<Scalars['ID']['input']>;
  category?: InputMaybe<Scalars['String']['input']>;
  portfolio?: InputMaybe<Scalars['ID']['input']>;
  folder?: InputMaybe<Scalars['ID']['input']>;
  offset?: InputMaybe<Scalars['Int']['input']>;
  limit?: InputMaybe<Scalars['Int']['input']>;
}>;


export type GetFilesQuery = { __typename?: 'Query', getFiles?: Array<{ __typename?: 'File', id: string, name?: string | null, type?: string | null, shared?: boolean | null, size?: number | null, url?: string | null, base64?: string | null, duration?: number | null, location?: string | null, category?: string | null, createdAt?: string | null, folder?: { __typename?: 'Folder', id: string } | null, author?: { __typename?: 'User', id: string, firstname?: string | null, lastname?: string | null, profileImg?: string | null } | null, project?: { __typename?: 'Project', id: string } | null, privat?: { __typename?: 'Privat', id: string } | null, task?: { __typename?: 'Task', id: string } | null }> | null };

export type GetFileQueryVariables = Exact<{
  file?: InputMaybe<Scalars['ID']['input']>;
}>;


export type GetFileQuery = { __typename?: 'Query', getFile?: { __typename?: 'File', id: string, name?: string | null, type?: string | null, shared?: boolean | null, size?: number | null, url?: string | null, base64?: string | null, duration?: number | null, location?: string | null, category?: string | null, createdAt?: string | null, folder?: { __typename?: 'Folder', id: string } | null, author?: { __typename?: 'User', id: string, firstname?: string | null, lastname?: string | null, profileImg?: string | null } | null, project?: { __typename?: 'Project', id: string } | null, privat?: { __typename?: 'Privat', id: string } | null, task?: { __typename?: 'Task', id: string } | null } | null };

export type SetFileMutationVariables = Exact<{
  folder?: InputMaybe<Scalars['ID']['input']>;
  duration?: InputMaybe<Scalars['Int']['input']>;
  base64?: InputMaybe<Scalars['String']['input']>;
  category?: InputMaybe<Scalars['String']['input']>;
  name: Scalars['String']['input'];
  code: Scalars['String']['input'];
  type: Scalars['String']['input'];
  size: Scalars['Float']['input'];
  project?: InputMaybe<Scalars['ID']['input']>;
  task?: InputMaybe<Scalars['ID']['input']>;
  privat?: InputMaybe<Scalars['ID']['input']>;
  freelancer?: InputMaybe<Scalars['ID']['input']>;
  location: Scalars['String']['input'];
}>;


export type SetFileMutation = { __typename?: 'Mutation', setFile?: { __typename?: 'File', id: string, name?: string | null, type?: string | null, shared?: boolean | null, size?: number | null, url?: string | null, base64?: string | null, duration?: number | null, location?: string | null, category?: string | null, createdAt?: string | null, folder?: { __typename?: 'Folder', id: string } | null, author?: { __typename?: 'User', id: string, firstname?: string | null, lastname?: string | null, profileImg?: string | null } | null, project?: { __typename?: 'Project', id: string } | null, privat?: { __typename?: 'Privat', id: string } | null, task?: { __typename?: 'Task', id: string } | null } | null };

export type EdiFileMutationVariables = Exact<{
  file: Scalars['ID']['input'];
  shared?: InputMaybe<Scalars['Boolean']['input']>;
  folder?: InputMaybe<Scalars['ID']['input']>;
  name?: InputMaybe<Scalars['String']['input']>;
  project?: InputMaybe<Scalars['ID']['input']>;
}>;


export type EdiFileMutation = { __typename?: 'Mutation', ediFile?: { __typename?: 'File', id: string, name?: string | null, type?: string | null, shared?: boolean | null, size?: number | null, url?: string | null, base64?: string | null, duration?: number | null, location?: string | null, category?: string | null, createdAt?: string | null, folder?: { __typename?: 'Folder', id: string } | null, author?: { __typename?: 'User', id: string, firstname?: string | null, lastname?: string | null, profileImg?: string | null } | null, project?: { __typename?: 'Project', id: string } | null, privat?: { __typename?: 'Privat', id: string } | null, task?: { __typename?: 'Task', id: string } | null } | null };

export type DelFileMutationMutationVariables = Exact<{
  file: Scalars['ID']['input'];
}>;


export type DelFileMutationMutation = { __typename?: 'Mutation', delFile?: { __typename?: 'File', id: string } | null };

export type SubFileSubscriptionVariables = Exact<{
  team: Scalars['ID']['input'];
}>;


export type SubFileSubscription = { __typename?: 'Subscription', subFile?: { __typename?: 'File', id: string, name?: string | null, type?: string | null, shared?: boolean | null, size?: number | null, url?: string | null, base64?: string | null, duration?: number | null, location?: string | null, category?: string | null, createdAt?: string | null, folder?: { __typename?: 'Folder', id: string } | null, author?: { __typename?: 'User', id: string, firstname?: string | null, lastname?: string | null, profileImg?: string | null } | null, project?: { __typename?: 'Project', id: string } | null, privat?: { __typename?: 'Privat', id: string } | null, task?: { __typename?: 'Task', id: string } | null } | null };

export type GetFoldersQueryVariables = Exact<{
  type?: InputMaybe<Scalars['String']['input']>;
  project?: InputMaybe<Scalars['ID']['input']>;
  folder?: InputMaybe<Scalars['ID']['input']>;
}>;


export type GetFoldersQuery = { __typename?: 'Query', getFolders?: Array<{ __typename?: 'Folder', id: string, type?: string | null, name?: string | null, upfolder?: { __typename?: 'Folder', id: string } | null, project?: { __typename?: 'Project', id: string } | null }> | null };

export type GetFolderQueryVariables = Exact<{
  folder?: InputMaybe<Scalars['ID']['input']>;
}>;


export type GetFolderQuery = { __typename?: 'Query', getFolder?: { __typename?: 'Folder', id: string, type?: string | null, name?: string | null, upfolder?: { __typename?: 'Folder', id: string } | null, project?: { __typename?: 'Project', id: string } | null } | null };

export type SetFolderMutationVariables = Exact<{
  name: Scalars['String']['input'];
  project: Scalars['ID']['input'];
  task?: InputMaybe<Scalars['ID']['input']>;
  level?: InputMaybe<Scalars['Int']['input']>;
  folder?: InputMaybe<Scalars['ID']['input']>;
  type?: InputMaybe<Scalars['String']['input']>;
}>;


export type SetFolderMutation = { __typename?: 'Mutation', setFolder?: { __typename?: 'Folder', id: string, type?: string | null, name?: string | null, upfolder?: { __typename?: 'Folder', id: string } | null, project?: { __typename?: 'Project', id: string } | null } | null };

export type EdiFolderMutationVariables = Exact<{
  name: Scalars['String']['input'];
  folder?: InputMaybe<Scalars['ID']['input']>;
}>;


export type EdiFolderMutation = { __typename?: 'Mutation', ediFolder?: { __typename?: 'Folder', id: string, type?: string | null, name?: string | null, upfolder?: { __typename?: 'Folder', id: string } | null, project?: { __typename?: 'Project', id: string } | null } | null };

export type DelFolderMutationVariables = Exact<{
  folder: Scalars['ID']['input'];
}>;


export type DelFolderMutation = { __typename?: 'Mutation', delFolder?: { __typename?: 'Folder', id: string } | null };

export type SubFolderSubscriptionVariables = Exact<{
  team: Scalars['ID']['input'];
}>;


export type SubFolderSubscription = { __typename?: 'Subscription', subFolder?: { __typename?: 'Folder', id: string, type?: string | null, name?: string | null, upfolder?: { __typename?: 'Folder', id: string } | null, project?: { __typename?: 'Project', id: string } | null } | null };

export type FileDataFragment = { __typename?: 'File', id: string, name?: string | null, type?: string | null, shared?: boolean | null, size?: number | null, url?: string | null, base64?: string | null, duration?: number | null, location?: string | null, category?: string | null, createdAt?: string | null, folder?: { __typename?: 'Folder', id: string } | null, author?: { __typename?: 'User', id: string, firstname?: string | null, lastname?: string | null, profileImg?: string | null } | null, project?: { __typename?: 'Project', id: string } | null, privat?: { __typename?: 'Privat', id: string } | null, task?: { __typename?: 'Task', id: string } | null };

export type UserDataFragment = { __typename?: 'User', id: string, email?: string | null, language?: string | null, theme?: string | null, firstname?: string | null, lastname?: string | null, role?: string | null, profileImg?: string | null, logged?: boolean | null, login?: string | null, createdAt?: string | null, deviceId?: string | null, settings?: Array<{ __typename?: 'Setting', id: string, name?: string | null, active?: boolean | null }> | null };

export type TeamDataFragment = { __typename?: 'Team', id: string, logo?: string | null, url?: string | null, name?: string | null, storage?: number | null, ambientAnswers?: boolean | null, brainMention?: boolean | null, reportsAi?: boolean | null, createdAt?: string | null, users?: Array<{ __typename?: 'User', id: string }> | null, invited?: Array<{ __typename?: 'User', id: string, email?: string | null, firstname?: string | null, lastname?: string | null, profileImg?: string | null }> | null };

export type ProjectDataFragment = { __typename?: 'Project', id: string, name?: string | null, isPersonal?: boolean | null, logo?: string | null, color?: string | null, position?: number | null, updated?: string | null, unread?: number | null, lastMessage?: string | null, createdAt?: string | null, users?: Array<{ __typename?: 'User', id: string, firstname?: string | null, lastname?: string | null, profileImg?: string | null, email?: string | null, isAuth?: boolean | null }> | null };

export type TaskDataFragment = { __typename?: 'Task', id: string, idCode?: string | null, name?: string | null, letter?: string | null, hasYjsState?: boolean | null, route?: string | null, color?: string | null, positionSection?: number | null, positionDuedate?: number | null, positionAsignee?: number | null, userPosition?: number | null, updated?: string | null, unread?: number | null, updatedAt?: string | null, cover?: string | null, description?: string | null, lastMessage?: string | null, deadline?: string | null, priority?: number | null, state?: string | null, completedAt?: string | null, recurrentFrequency?: string | null, recurrentAmount?: number | null, createdAt?: string | null, totalTrackedTime?: number | null, length?: { __typename?: 'Length', minutes?: number | null, hours?: number | null, days?: number | null, weeks?: number | null } | null, parentTask?: { __typename?: 'Task', id: string, name?: string | null } | null, sprint?: { __typename?: 'Tag', id: string } | null, tags?: Array<{ __typename?: 'Tag', id: string }> | null, stateProject?: { __typename?: 'StateProject', id: string, icon?: number | null, value?: string | null } | null, files?: Array<{ __typename?: 'File', id: string, name?: string | null, type?: string | null, shared?: boolean | null, size?: number | null, url?: string | null, base64?: string | null, duration?: number | null, location?: string | null, category?: string | null, createdAt?: string | null, folder?: { __typename?: 'Folder', id: string } | null, author?: { __typename?: 'User', id: string, firstname?: string | null, lastname?: string | null, profileImg?: string | null } | null, project?: { __typename?: 'Project', id: string } | null, privat?: { __typename?: 'Privat', id: string } | null, task?: { __typename?: 'Task', id: string } | null }> | null, users?: Array<{ __typename?: 'User', id: string, firstname?: string | null, lastname?: string | null, profileImg?: string | null }> | null, followers?: Array<{ __typename?: 'User', id: string, firstname?: string | null, lastname?: string | null, profileImg?: string | null }> | null, project?: { __typename?: 'Project', id: string, name?: string | null } | null, githubLinks?: Array<{ __typename?: 'GithubLink', id: string, type?: string | null, githubId?: string | null, number?: number | null, title?: string | null, url?: string | null, branch?: string | null, state?: string | null, metadata?: Record<string, unknown> | null, createdAt?: string | null }> | null, trackingTimes?: Array<{ __typename?: 'TrackingTime', id: string, duration?: number | null, startTime?: string | null, description?: string | null, createdAt?: string | null, user?: { __typename?: 'User', id: string, firstname?: string | null, lastname?: string | null, profileImg?: string | null } | null }> | null };

export type TrackingTimeDataFragment = { __typename?: 'TrackingTime', id: string, duration?: number | null, startTime?: string | null, description?: string | null, createdAt?: string | null, user?: { __typename?: 'User', id: string, firstname?: string | null, lastname?: string | null, profileImg?: string | null } | null };

export type TagDataFragment = { __typename?: 'Tag', id: string, name?: string | null, color?: string | null, isSprint?: boolean | null };

export type ReplyParentFragment = { __typename?: 'Message', id: string, body?: string | null, author?: { __typename?: 'User', firstname?: string | null, lastname?: string | null } | null };

export type MessageDataFragment = { __typename?: 'Message', id: string, body?: string | null, type?: string | null, createdAt?: string | null, author?: { __typename?: 'User', id: string, firstname?: string | null, lastname?: string | null, profileImg?: string | null } | null, file?: { __typename?: 'File', id: string, name?: string | null, base64?: string | null, duration?: number | null, createdAt?: string | null, location?: string | null, size?: number | null, type?: string | null } | null, privat?: { __typename?: 'Privat', id: string } | null, project?: { __typename?: 'Project', id: string, logo?: string | null, name?: string | null, color?: string | null } | null, task?: { __typename?: 'Task', id: string, logo?: string | null, name?: string | null, color?: string | null } | null, meetingroom?: { __typename?: 'Meetingroom', id: string } | null, entities?: Array<{ __typename?: 'Entity', id: string, type?: string | null, idMention?: string | null, start?: number | null, end?: number | null, label?: string | null }> | null, reactions?: Array<{ __typename?: 'Reaction', id: string, emoji?: string | null, user?: { __typename?: 'User', id: string, firstname?: string | null, lastname?: string | null, profileImg?: string | null } | null }> | null, parent?: { __typename?: 'Message', id: string, body?: string | null, author?: { __typename?: 'User', firstname?: string | null, lastname?: string | null } | null } | null, replies?: Array<{ __typename?: 'Message', id: string, createdAt?: string | null }> | null };

export type ReactionDataFragment = { __typename?: 'Reaction', id: string, emoji?: string | null, createdAt?: string | null, user?: { __typename?: 'User', id: string, firstname?: string | null, lastname?: string | null, profileImg?: string | null } | null, message?: { __typename?: 'Message', id: string } | null };

export type PrivatsDataFragment = { __typename?: 'Privat', id: string, logo?: string | null, name?: string | null, lastMessage?: string | null, inactive?: boolean | null, updated?: string | null, unread?: number | null, createdAt?: string | null, users?: Array<{ __typename?: 'User', id: string }> | null };

export type MeetingroomDataFragment = { __typename?: 'Meetingroom', id: string, name?: string | null, lastMessage?: string | null, updated?: string | null, unread?: number | null, createdAt?: string | null, updatedAt?: string | null, author?: { __typename?: 'User', id: string, firstname?: string | null } | null };

export type VideocallDataFragment = { __typename?: 'Videocall', id: string, name?: string | null, createdAt?: string | null, updatedAt?: string | null, finishedAt?: string | null, meetingroom?: { __typename?: 'Meetingroom', id: string } | null, project?: { __typename?: 'Project', id: string } | null, task?: { __typename?: 'Task', id: string } | null, privat?: { __typename?: 'Privat', id: string } | null, meeting?: { __typename?: 'Meeting', meetingId?: string | null, externalMeetingId?: string | null, mediaRegion?: string | null, mediaPlacement?: { __typename?: 'MediaPlacement', audioHostUrl?: string | null, screenDataUrl?: string | null, screenSharingUrl?: string | null, screenViewingUrl?: string | null, signalingUrl?: string | null, turnControlUrl?: string | null } | null } | null, attendee?: { __typename?: 'Attendee', attendeeId?: string | null, joinToken?: string | null, externalUserId?: string | null } | null, users?: Array<{ __typename?: 'User', id: string, firstname?: string | null, lastname?: string | null, profileImg?: string | null }> | null };

export type EventDataFragment = { __typename?: 'Event', id: string, title?: string | null, description?: string | null, startDate?: string | null, endDate?: string | null, type?: string | null, recurring?: string | null, createdAt?: string | null, updatedAt?: string | null, meet?: { __typename?: 'Meetingroom', id: string } | null, author?: { __typename?: 'User', id: string, firstname?: string | null, lastname?: string | null, profileImg?: string | null } | null, usersInvited?: Array<{ __typename?: 'User', id: string, firstname?: string | null, lastname?: string | null, profileImg?: string | null, email?: string | null }> | null, usersAccepted?: Array<{ __typename?: 'User', id: string, firstname?: string | null, lastname?: string | null, profileImg?: string | null, email?: string | null }> | null, usersRejected?: Array<{ __typename?: 'User', id: string, firstname?: string | null, lastname?: string | null, profileImg?: string | null, email?: string | null }> | null };

export type DocDataFragment = { __typename?: 'Wall', id: string, title?: string | null, emoji?: string | null, cover?: string | null, shared?: boolean | null, hasYjsState?: boolean | null, description?: string | null, updatedAt?: string | null, folder?: { __typename?: 'Folder', id: string } | null, project?: { __typename?: 'Project', id: string } | null };

export type FolderDataFragment = { __typename?: 'Folder', id: string, type?: string | null, name?: string | null, upfolder?: { __typename?: 'Folder', id: string } | null, project?: { __typename?: 'Project', id: string } | null };

export type NotificationDataFragment = { __typename?: 'Notification', id: string, type?: string | null, description?: string | null, read?: boolean | null, marked?: boolean | null, createdAt?: string | null, author?: { __typename?: 'User', id: string, firstname?: string | null, lastname?: string | null, profileImg?: string | null } | null, project?: { __typename?: 'Project', id: string, name?: string | null, logo?: string | null, color?: string | null, letter?: string | null } | null, privat?: { __typename?: 'Privat', id: string } | null, task?: { __typename?: 'Task', id: string, idCode?: string | null, name?: string | null, letter?: string | null, hasYjsState?: boolean | null, route?: string | null, color?: string | null, positionSection?: number | null, positionDuedate?: number | null, positionAsignee?: number | null, userPosition?: number | null, updated?: string | null, unread?: number | null, updatedAt?: string | null, cover?: string | null, description?: string | null, lastMessage?: string | null, deadline?: string | null, priority?: number | null, state?: string | null, completedAt?: string | null, recurrentFrequency?: string | null, recurrentAmount?: number | null, createdAt?: string | null, totalTrackedTime?: number | null, length?: { __typename?: 'Length', minutes?: number | null, hours?: number | null, days?: number | null, weeks?: number | null } | null, parentTask?: { __typename?: 'Task', id: string, name?: string | null } | null, sprint?: { __typename?: 'Tag', id: string } | null, tags?: Array<{ __typename?: 'Tag', id: string }> | null, stateProject?: { __typename?: 'StateProject', id: string, icon?: number | null, value?: string | null } | null, files?: Array<{ __typename?: 'File', id: string, name?: string | null, type?: string | null, shared?: boolean | null, size?: number | null, url?: string | null, base64?: string | null, duration?: number | null, location?: string | null, category?: string | null, createdAt?: string | null, folder?: { __typename?: 'Folder', id: string } | null, author?: { __typename?: 'User', id: string, firstname?: string | null, lastname?: string | null, profileImg?: string | null } | null, project?: { __typename?: 'Project', id: string } | null, privat?: { __typename?: 'Privat', id: string } | null, task?: { __typename?: 'Task', id: string } | null }> | null, users?: Array<{ __typename?: 'User', id: string, firstname?: string | null, lastname?: string | null, profileImg?: string | null }> | null, followers?: Array<{ __typename?: 'User', id: string, firstname?: string | null, lastname?: string | null, profileImg?: string | null }> | null, project?: { __typename?: 'Project', id: string, name?: string | null } | null, githubLinks?: Array<{ __typename?: 'GithubLink', id: string, type?: string | null, githubId?: string | null, number?: number | null, title?: string | null, url?: string | null, branch?: string | null, state?: string | null, metadata?: Record<string, unknown> | null, createdAt?: string | null }> | null, trackingTimes?: Array<{ __typename?: 'TrackingTime', id: string, duration?: number | null, startTime?: string | null, description?: string | null, createdAt?: string | null, user?: { __typename?: 'User', id: string, firstname?: string | null, lastname?: string | null, profileImg?: string | null } | null }> | null } | null, meetingroom?: { __typename?: 'Meetingroom', id: string } | null, file?: { __typename?: 'File', id: string, name?: string | null } | null, doc?: { __typename?: 'Wall', id: string, title?: string | null, folder?: { __typename?: 'Folder', id: string } | null } | null, event?: { __typename?: 'Event', id: string, title?: string | null, description?: string | null, startDate?: string | null, endDate?: string | null, type?: string | null, recurring?: string | null, createdAt?: string | null, updatedAt?: string | null, meet?: { __typename?: 'Meetingroom', id: string } | null, author?: { __typename?: 'User', id: string, firstname?: string | null, lastname?: string | null, profileImg?: string | null } | null, usersInvited?: Array<{ __typename?: 'User', id: string, firstname?: string | null, lastname?: string | null, profileImg?: string | null, email?: string | null }> | null, usersAccepted?: Array<{ __typename?: 'User', id: string, firstname?: string | null, lastname?: string | null, profileImg?: string | null, email?: string | null }> | null, usersRejected?: Array<{ __typename?: 'User', id: string, firstname?: string | null, lastname?: string | null, profileImg?: string | null, email?: string | null }> | null } | null };

export type GetGithubInstallationsQueryVariables = Exact<{ [key: string]: never; }>;


export type GetGithubInstallationsQuery = { __typename?: 'Query', getGithubInstallations?: Array<{ __typename?: 'GithubInstallation', id: string, accountLogin?: string | null, targetType?: string | null, syncPrStatus?: boolean | null, autoLinkByTaskId?: boolean | null, createTasksFromIssues?: boolean | null, issuesProjectId?: string | null, repositories?: Array<{ __typename?: 'GithubRepository', id: string, fullName?: string | null, htmlUrl?: string | null, project?: { __typename?: 'Project', id: string, name?: string | null } | null }> | null }> | null };

export type UpdateGithubInstallationSettingsMutationVariables = Exact<{
  installationId: Scalars['Int']['input'];
  syncPrStatus?: InputMaybe<Scalars['Boolean']['input']>;
  autoLinkByTaskId?: InputMaybe<Scalars['Boolean']['input']>;
  createTasksFromIssues?: InputMaybe<Scalars['Boolean']['input']>;
  issuesProjectId?: InputMaybe<Scalars['ID']['input']>;
}>;


export type UpdateGithubInstallationSettingsMutation = { __typename?: 'Mutation', updateGithubInstallationSettings?: { __typename?: 'GithubInstallation', id: string, syncPrStatus?: boolean | null, autoLinkByTaskId?: boolean | null, createTasksFromIssues?: boolean | null, issuesProjectId?: string | null } | null };

export type DisconnectGithubInstallationMutationVariables = Exact<{
  installationId: Scalars['Int']['input'];
}>;


export type DisconnectGithubInstallationMutation = { __typename?: 'Mutation', disconnectGithubInstallation?: { __typename?: 'GithubInstallation', id: string } | null };

export type SubGithubInstallationSubscriptionVariables = Exact<{ [key: string]: never; }>;


export type SubGithubInstallationSubscription = { __typename?: 'Subscription', subGithubInstallation?: { __typename?: 'GithubInstallation', id: string, installationId?: number | null, accountLogin?: string | null, accountId?: string | null, targetType?: string | null, syncPrStatus?: boolean | null, autoLinkByTaskId?: boolean | null, createTasksFromIssues?: boolean | null, issuesProjectId?: string | null, createdAt?: string | null, updatedAt?: string | null, repositories?: Array<{ __typename?: 'GithubRepository', id: string, fullName?: string | null, htmlUrl?: string | null, project?: { __typename?: 'Project', id: string, name?: string | null } | null }> | null } | null };

export type GetInvitedQueryVariables = Exact<{
  meetingroom: Scalars['ID']['input'];
}>;


export type GetInvitedQuery = { __typename?: 'Query', getInvited?: Array<{ __typename?: 'InvitedUser', id: string, name?: string | null, state?: string | null, createdAt?: string | null }> | null };

export type SetInvitedMutationVariables = Exact<{
  meetingroom: Scalars['ID']['input'];
  name: Scalars['String']['input'];
}>;


export type SetInvitedMutation = { __typename?: 'Mutation', setInvited?: { __typename?: 'InvitedUser', id: string, name?: string | null, state?: string | null, createdAt?: string | null } | null };

export type EdiInvitedMutationVariables = Exact<{
  id: Scalars['ID']['input'];
  state: Scalars['String']['input'];
}>;


export type EdiInvitedMutation = { __typename?: 'Mutation', ediInvited?: { __typename?: 'InvitedUser', id: string, name?: string | null, state?: string | null, createdAt?: string | null } | null };

export type SubInvitedSubscriptionVariables = Exact<{
  meetingroom: Scalars['ID']['input'];
}>;


export type SubInvitedSubscription = { __typename?: 'Subscription', subInvited?: { __typename?: 'InvitedUser', id: string, name?: string | null, state?: string | null, createdAt?: string | null } | null };

export type GetPrivatsQueryVariables = Exact<{ [key: string]: never; }>;


export type GetPrivatsQuery = { __typename?: 'Query', getPrivats?: Array<{ __typename?: 'Privat', id: string, logo?: string | null, name?: string | null, lastMessage?: string | null, inactive?: boolean | null, updated?: string | null, unread?: number | null, createdAt?: string | null, users?: Array<{ __typename?: 'User', id: string }> | null }> | null };

export type SubPrivatSubscriptionVariables = Exact<{ [key: string]: never; }>;


export type SubPrivatSubscription = { __typename?: 'Subscription', subPrivat?: { __typename?: 'Privat', id: string, logo?: string | null, name?: string | null, lastMessage?: string | null, inactive?: boolean | null, updated?: string | null, unread?: number | null, createdAt?: string | null, users?: Array<{ __typename?: 'User', id: string }> | null } | null };

export type GetMeetingroomsQueryVariables = Exact<{ [key: string]: never; }>;


export type GetMeetingroomsQuery = { __typename?: 'Query', getMeetingrooms?: Array<{ __typename?: 'Meetingroom', id: string, name?: string | null, lastMessage?: string | null, updated?: string | null, unread?: number | null, createdAt?: string | null, updatedAt?: string | null, author?: { __typename?: 'User', id: string, firstname?: string | null } | null }> | null };

export type InitiateMeetingroomMutationVariables = Exact<{
  id: Scalars['ID']['input'];
  project: Scalars['ID']['input'];
}>;


export type InitiateMeetingroomMutation = { __typename?: 'Mutation', initiateMeetingroom?: { __typename?: 'Meetingroom', id: string, name?: string | null, lastMessage?: string | null, updated?: string | null, unread?: number | null, createdAt?: string | null, updatedAt?: string | null, author?: { __typename?: 'User', id: string, firstname?: string | null } | null } | null };

export type GetMessagesQueryVariables = Exact<{
  project?: InputMaybe<Scalars['ID']['input']>;
  invitation?: InputMaybe<Scalars['ID']['input']>;
  meetingroom?: InputMaybe<Scalars['ID']['input']>;
  task?: InputMaybe<Scalars['ID']['input']>;
  privat?: InputMaybe<Scalars['ID']['input']>;
  first?: InputMaybe<Scalars['Int']['input']>;
}>;


export type GetMessagesQuery = { __typename?: 'Query', getMessages?: Array<{ __typename?: 'Message', id: string, body?: string | null, type?: string | null, createdAt?: string | null, author?: { __typename?: 'User', id: string, firstname?: string | null, lastname?: string | null, profileImg?: string | null } | null, file?: { __typename?: 'File', id: string, name?: string | null, base64?: string | null, duration?: number | null, createdAt?: string | null, location?: string | null, size?: number | null, type?: string | null } | null, privat?: { __typename?: 'Privat', id: string } | null, project?: { __typename?: 'Project', id: string, logo?: string | null, name?: string | null, color?: string | null } | null, task?: { __typename?: 'Task', id: string, logo?: string | null, name?: string | null, color?: string | null } | null, meetingroom?: { __typename?: 'Meetingroom', id: string } | null, entities?: Array<{ __typename?: 'Entity', id: string, type?: string | null, idMention?: string | null, start?: number | null, end?: number | null, label?: string | null }> | null, reactions?: Array<{ __typename?: 'Reaction', id: string, emoji?: string | null, user?: { __typename?: 'User', id: string, firstname?: string | null, lastname?: string | null, profileImg?: string | null } | null }> | null, parent?: { __typename?: 'Message', id: string, body?: string | null, author?: { __typename?: 'User', firstname?: string | null, lastname?: string | null } | null } | null, replies?: Array<{ __typename?: 'Message', id: string, createdAt?: string | null }> | null }> | null };

export type SetMessageMutationVariables = Exact<{
  id?: InputMaybe<Scalars['ID']['input']>;
  body?: InputMaybe<Scalars['String']['input']>;
  project?: InputMaybe<Scalars['ID']['input']>;
  meetingroom?: InputMaybe<Scalars['ID']['input']>;
  privat?: InputMaybe<Scalars['ID']['input']>;
  task?: InputMaybe<Scalars['ID']['input']>;
  type?: InputMaybe<Scalars['String']['input']>;
  file?: InputMaybe<Scalars['ID']['input']>;
  entities?: InputMaybe<Array<InputMaybe<EntityInput>> | InputMaybe<EntityInput>>;
  parentId?: InputMaybe<Scalars['ID']['input']>;
}>;


export type SetMessageMutation = { __typename?: 'Mutation', setMessage?: { __typename?: 'Message', id: string, body?: string | null, type?: string | null, createdAt?: string | null, author?: { __typename?: 'User', id: string, firstname?: string | null, lastname?: string | null, profileImg?: string | null } | null, file?: { __typename?: 'File', id: string, name?: string | null, base64?: string | null, duration?: number | null, createdAt?: string | null, location?: string | null, size?: number | null, type?: string | null } | null, privat?: { __typename?: 'Privat', id: string } | null, project?: { __typename?: 'Project', id: string, logo?: string | null, name?: string | null, color?: string | null } | null, task?: { __typename?: 'Task', id: string, logo?: string | null, name?: string | null, color?: string | null } | null, meetingroom?: { __typename?: 'Meetingroom', id: string } | null, entities?: Array<{ __typename?: 'Entity', id: string, type?: string | null, idMention?: string | null, start?: number | null, end?: number | null, label?: string | null }> | null, reactions?: Array<{ __typename?: 'Reaction', id: string, emoji?: string | null, user?: { __typename?: 'User', id: string, firstname?: string | null, lastname?: string | null, profileImg?: string | null } | null }> | null, parent?: { __typename?: 'Message', id: string, body?: string | null, author?: { __typename?: 'User', firstname?: string | null, lastname?: string | null } | null } | null, replies?: Array<{ __typename?: 'Message', id: string, createdAt?: string | null }> | null } | null };

export type EdiMessageMutationVariables = Exact<{
  id: Scalars['ID']['input'];
  body?: InputMaybe<Scalars['String']['input']>;
}>;


export type EdiMessageMutation = { __typename?: 'Mutation', ediMessage?: { __typename?: 'Message', id: string, body?: string | null, type?: string | null, createdAt?: string | null, author?: { __typename?: 'User', id: string, firstname?: string | null, lastname?: string | null, profileImg?: string | null } | null, file?: { __typename?: 'File', id: string, name?: string | null, base64?: string | null, duration?: number | null, createdAt?: string | null, location?: string | null, size?: number | null, type?: string | null } | null, privat?: { __typename?: 'Privat', id: string } | null, project?: { __typename?: 'Project', id: string, logo?: string | null, name?: string | null, color?: string | null } | null, task?: { __typename?: 'Task', id: string, logo?: string | null, name?: string | null, color?: string | null } | null, meetingroom?: { __typename?: 'Meetingroom', id: string } | null, entities?: Array<{ __typename?: 'Entity', id: string, type?: string | null, idMention?: string | null, start?: number | null, end?: number | null, label?: string | null }> | null, reactions?: Array<{ __typename?: 'Reaction', id: string, emoji?: string | null, user?: { __typename?: 'User', id: string, firstname?: string | null, lastname?: string | null, profileImg?: string | null } | null }> | null, parent?: { __typename?: 'Message', id: string, body?: string | null, author?: { __typename?: 'User', firstname?: string | null, lastname?: string | null } | null } | null, replies?: Array<{ __typename?: 'Message', id: string, createdAt?: string | null }> | null } | null };

export type DelMessageMutationVariables = Exact<{
  id: Scalars['ID']['input'];
}>;


export type DelMessageMutation = { __typename?: 'Mutation', delMessage?: { __typename?: 'Message', id: string, body?: string | null, type?: string | null, createdAt?: string | null, author?: { __typename?: 'User', id: string, firstname?: string | null, lastname?: string | null, profileImg?: string | null } | null, file?: { __typename?: 'File', id: string, name?: string | null, base64?: string | null, duration?: number | null, createdAt?: string | null, location?: string | null, size?: number | null, type?: string | null } | null, privat?: { __typename?: 'Privat', id: string } | null, project?: { __typename?: 'Project', id: string, logo?: string | null, name?: string | null, color?: string | null } | null, task?: { __typename?: 'Task', id: string, logo?: string | null, name?: string | null, color?: string | null } | null, meetingroom?: { __typename?: 'Meetingroom', id: string } | null, entities?: Array<{ __typename?: 'Entity', id: string, type?: string | null, idMention?: string | null, start?: number | null, end?: number | null, label?: string | null }> | null, reactions?: Array<{ __typename?: 'Reaction', id: string, emoji?: string | null, user?: { __typename?: 'User', id: string, firstname?: string | null, lastname?: string | null, profileImg?: string | null } | null }> | null, parent?: { __typename?: 'Message', id: string, body?: string | null, author?: { __typename?: 'User', firstname?: string | null, lastname?: string | null } | null } | null, replies?: Array<{ __typename?: 'Message', id: string, createdAt?: string | null }> | null } | null };

export type SubMessageSubscriptionVariables = Exact<{ [key: string]: never; }>;


export type SubMessageSubscription = { __typename?: 'Subscription', subMessage?: { __typename?: 'Message', id: string, body?: string | null, type?: string | null, createdAt?: string | null, author?: { __typename?: 'User', id: string, firstname?: string | null, lastname?: string | null, profileImg?: string | null } | null, file?: { __typename?: 'File', id: string, name?: string | null, base64?: string | null, duration?: number | null, createdAt?: string | null, location?: string | null, size?: number | null, type?: string | null } | null, privat?: { __typename?: 'Privat', id: string } | null, project?: { __typename?: 'Project', id: string, logo?: string | null, name?: string | null, color?: string | null } | null, task?: { __typename?: 'Task', id: string, logo?: string | null, name?: string | null, color?: string | null } | null, meetingroom?: { __typename?: 'Meetingroom', id: string } | null, entities?: Array<{ __typename?: 'Entity', id: string, type?: string | null, idMention?: string | null, start?: number | null, end?: number | null, label?: string | null }> | null, reactions?: Array<{ __typename?: 'Reaction', id: string, emoji?: string | null, user?: { __typename?: 'User', id: string, firstname?: string | null, lastname?: string | null, profileImg?: string | null } | null }> | null, parent?: { __typename?: 'Message', id: string, body?: string | null, author?: { __typename?: 'User', firstname?: string | null, lastname?: string | null } | null } | null, replies?: Array<{ __typename?: 'Message', id: string, createdAt?: string | null }> | null } | null };

export type SetReactionMutationVariables = Exact<{
  messageId: Scalars['ID']['input'];
  emoji: Scalars['String']['input'];
}>;


export type SetReactionMutation = { __typename?: 'Mutation', setReaction?: { __typename?: 'Reaction', id: string, emoji?: string | null, user?: { __typename?: 'User', id: string, firstname?: string | null, lastname?: string | null, profileImg?: string | null } | null } | null };

export type DelReactionMutationVariables = Exact<{
  id: Scalars['ID']['input'];
}>;


export type DelReactionMutation = { __typename?: 'Mutation', delReaction?: { __typename?: 'Reaction', id: string } | null };

export type SubReactionSubscriptionVariables = Exact<{ [key: string]: never; }>;


export type SubReactionSubscription = { __typename?: 'Subscription', subReaction?: { __typename?: 'Reaction', id: string, emoji?: string | null, createdAt?: string | null, user?: { __typename?: 'User', id: string, firstname?: string | null, lastname?: string | null, profileImg?: string | null } | null, message?: { __typename?: 'Message', id: string } | null } | null };

export type LastViewedMutationVariables = Exact<{
  project?: InputMaybe<Scalars['ID']['input']>;
  privat?: InputMaybe<Scalars['ID']['input']>;
  task?: InputMaybe<Scalars['ID']['input']>;
  meetingroom?: InputMaybe<Scalars['ID']['input']>;
}>;


export type LastViewedMutation = { __typename?: 'Mutation', lastViewed?: boolean | null };

export type ParentMessageFragment = { __typename?: 'Message', id: string, author?: { __typename?: 'User', id: string, firstname?: string | null, lastname?: string | null } | null };

export type GetNotificationsQueryVariables = Exact<{
  project?: InputMaybe<Scalars['ID']['input']>;
  first?: InputMaybe<Scalars['Int']['input']>;
  after?: InputMaybe<Scalars['Int']['input']>;
}>;


export type GetNotificationsQuery = { __typename?: 'Query', getNotifications?: Array<{ __typename?: 'Notification', id: string, type?: string | null, description?: string | null, read?: boolean | null, marked?: boolean | null, createdAt?: string | null, author?: { __typename?: 'User', id: string, firstname?: string | null, lastname?: string | null, profileImg?: string | null } | null, project?: { __typename?: 'Project', id: string, name?: string | null, logo?: string | null, color?: string | null, letter?: string | null } | null, privat?: { __typename?: 'Privat', id: string } | null, task?: { __typename?: 'Task', id: string, idCode?: string | null, name?: string | null, letter?: string | null, hasYjsState?: boolean | null, route?: string | null, color?: string | null, positionSection?: number | null, positionDuedate?: number | null, positionAsignee?: number | null, userPosition?: number | null, updated?: string | null, unread?: number | null, updatedAt?: string | null, cover?: string | null, description?: string | null, lastMessage?: string | null, deadline?: string | null, priority?: number | null, state?: string | null, completedAt?: string | null, recurrentFrequency?: string | null, recurrentAmount?: number | null, createdAt?: string | null, totalTrackedTime?: number | null, length?: { __typename?: 'Length', minutes?: number | null, hours?: number | null, days?: number | null, weeks?: number | null } | null, parentTask?: { __typename?: 'Task', id: string, name?: string | null } | null, sprint?: { __typename?: 'Tag', id: string } | null, tags?: Array<{ __typename?: 'Tag', id: string }> | null, stateProject?: { __typename?: 'StateProject', id: string, icon?: number | null, value?: string | null } | null, files?: Array<{ __typename?: 'File', id: string, name?: string | null, type?: string | null, shared?: boolean | null, size?: number | null, url?: string | null, base64?: string | null, duration?: number | null, location?: string | null, category?: string | null, createdAt?: string | null, folder?: { __typename?: 'Folder', id: string } | null, author?: { __typename?: 'User', id: string, firstname?: string | null, lastname?: string | null, profileImg?: string | null } | null, project?: { __typename?: 'Project', id: string } | null, privat?: { __typename?: 'Privat', id: string } | null, task?: { __typename?: 'Task', id: string } | null }> | null, users?: Array<{ __typename?: 'User', id: string, firstname?: string | null, lastname?: string | null, profileImg?: string | null }> | null, followers?: Array<{ __typename?: 'User', id: string, firstname?: string | null, lastname?: string | null, profileImg?: string | null }> | null, project?: { __typename?: 'Project', id: string, name?: string | null } | null, githubLinks?: Array<{ __typename?: 'GithubLink', id: string, type?: string | null, githubId?: string | null, number?: number | null, title?: string | null, url?: string | null, branch?: string | null, state?: string | null, metadata?: Record<string, unknown> | null, createdAt?: string | null }> | null, trackingTimes?: Array<{ __typename?: 'TrackingTime', id: string, duration?: number | null, startTime?: string | null, description?: string | null, createdAt?: string | null, user?: { __typename?: 'User', id: string, firstname?: string | null, lastname?: string | null, profileImg?: string | null } | null }> | null } | null, meetingroom?: { __typename?: 'Meetingroom', id: string } | null, file?: { __typename?: 'File', id: string, name?: string | null } | null, doc?: { __typename?: 'Wall', id: string, title?: string | null, folder?: { __typename?: 'Folder', id: string } | null } | null, event?: { __typename?: 'Event', id: string, title?: string | null, description?: string | null, startDate?: string | null, endDate?: string | null, type?: string | null, recurring?: string | null, createdAt?: string | null, updatedAt?: string | null, meet?: { __typename?: 'Meetingroom', id: string } | null, author?: { __typename?: 'User', id: string, firstname?: string | null, lastname?: string | null, profileImg?: string | null } | null, usersInvited?: Array<{ __typename?: 'User', id: string, firstname?: string | null, lastname?: string | null, profileImg?: string | null, email?: string | null }> | null, usersAccepted?: Array<{ __typename?: 'User', id: string, firstname?: string | null, lastname?: string | null, profileImg?: string | null, email?: string | null }> | null, usersRejected?: Array<{ __typename?: 'User', id: string, firstname?: string | null, lastname?: string | null, profileImg?: string | null, email?: string | null }> | null } | null }> | null };

export type ReadNotificationsMutationVariables = Exact<{ [key: string]: never; }>;


export type ReadNotificationsMutation = { __typename?: 'Mutation', readNotifications?: boolean | null };

export type MarkNotificationMutationVariables = Exact<{
  notification?: InputMaybe<Scalars['ID']['input']>;
}>;


export type MarkNotificationMutation = { __typename?: 'Mutation', markNotification?: { __typename?: 'Notification', id: string, type?: string | null, description?: string | null, read?: boolean | null, marked?: boolean | null, createdAt?: string | null, author?: { __typename?: 'User', id: string, firstname?: string | null, lastname?: string | null, profileImg?: string | null } | null, project?: { __typename?: 'Project', id: string, name?: string | null, logo?: string | null, color?: string | null, letter?: string | null } | null, privat?: { __typename?: 'Privat', id: string } | null, task?: { __typename?: 'Task', id: string, idCode?: string | null, name?: string | null, letter?: string | null, hasYjsState?: boolean | null, route?: string | null, color?: string | null, positionSection?: number | null, positionDuedate?: number | null, positionAsignee?: number | null, userPosition?: number | null, updated?: string | null, unread?: number | null, updatedAt?: string | null, cover?: string | null, description?: string | null, lastMessage?: string | null, deadline?: string | null, priority?: number | null, state?: string | null, completedAt?: string | null, recurrentFrequency?: string | null, recurrentAmount?: number | null, createdAt?: string | null, totalTrackedTime?: number | null, length?: { __typename?: 'Length', minutes?: number | null, hours?: number | null, days?: number | null, weeks?: number | null } | null, parentTask?: { __typename?: 'Task', id: string, name?: string | null } | null, sprint?: { __typename?: 'Tag', id: string } | null, tags?: Array<{ __typename?: 'Tag', id: string }> | null, stateProject?: { __typename?: 'StateProject', id: string, icon?: number | null, value?: string | null } | null, files?: Array<{ __typename?: 'File', id: string, name?: string | null, type?: string | null, shared?: boolean | null, size?: number | null, url?: string | null, base64?: string | null, duration?: number | null, location?: string | null, category?: string | null, createdAt?: string | null, folder?: { __typename?: 'Folder', id: string } | null, author?: { __typename?: 'User', id: string, firstname?: string | null, lastname?: string | null, profileImg?: string | null } | null, project?: { __typename?: 'Project', id: string } | null, privat?: { __typename?: 'Privat', id: string } | null, task?: { __typename?: 'Task', id: string } | null }> | null, users?: Array<{ __typename?: 'User', id: string, firstname?: string | null, lastname?: string | null, profileImg?: string | null }> | null, followers?: Array<{ __typename?: 'User', id: string, firstname?: string | null, lastname?: string | null, profileImg?: string | null }> | null, project?: { __typename?: 'Project', id: string, name?: string | null } | null, githubLinks?: Array<{ __typename?: 'GithubLink', id: string, type?: string | null, githubId?: string | null, number?: number | null, title?: string | null, url?: string | null, branch?: string | null, state?: string | null, metadata?: Record<string, unknown> | null, createdAt?: string | null }> | null, trackingTimes?: Array<{ __typename?: 'TrackingTime', id: string, duration?: number | null, startTime?: string | null, description?: string | null, createdAt?: string | null, user?: { __typename?: 'User', id: string, firstname?: string | null, lastname?: string | null, profileImg?: string | null } | null }> | null } | null, meetingroom?: { __typename?: 'Meetingroom', id: string } | null, file?: { __typename?: 'File', id: string, name?: string | null } | null, doc?: { __typename?: 'Wall', id: string, title?: string | null, folder?: { __typename?: 'Folder', id: string } | null } | null, event?: { __typename?: 'Event', id: string, title?: string | null, description?: string | null, startDate?: string | null, endDate?: string | null, type?: string | null, recurring?: string | null, createdAt?: string | null, updatedAt?: string | null, meet?: { __typename?: 'Meetingroom', id: string } | null, author?: { __typename?: 'User', id: string, firstname?: string | null, lastname?: string | null, profileImg?: string | null } | null, usersInvited?: Array<{ __typename?: 'User', id: string, firstname?: string | null, lastname?: string | null, profileImg?: string | null, email?: string | null }> | null, usersAccepted?: Array<{ __typename?: 'User', id: string, firstname?: string | null, lastname?: string | null, profileImg?: string | null, email?: string | null }> | null, usersRejected?: Array<{ __typename?: 'User', id: string, firstname?: string | null, lastname?: string | null, profileImg?: string | null, email?: string | null }> | null } | null } | null };

export type SubNotificationSubscriptionVariables = Exact<{ [key: string]: never; }>;


export type SubNotificationSubscription = { __typename?: 'Subscription', subNotification?: { __typename?: 'Notification', id: string, type?: string | null, description?: string | null, read?: boolean | null, marked?: boolean | null, createdAt?: string | null, author?: { __typename?: 'User', id: string, firstname?: string | null, lastname?: string | null, profileImg?: string | null } | null, project?: { __typename?: 'Project', id: string, name?: string | null, logo?: string | null, color?: string | null, letter?: string | null } | null, privat?: { __typename?: 'Privat', id: string } | null, task?: { __typename?: 'Task', id: string, idCode?: string | null, name?: string | null, letter?: string | null, hasYjsState?: boolean | null, route?: string | null, color?: string | null, positionSection?: number | null, positionDuedate?: number | null, positionAsignee?: number | null, userPosition?: number | null, updated?: string | null, unread?: number | null, updatedAt?: string | null, cover?: string | null, description?: string | null, lastMessage?: string | null, deadline?: string | null, priority?: number | null, state?: string | null, completedAt?: string | null, recurrentFrequency?: string | null, recurrentAmount?: number | null, createdAt?: string | null, totalTrackedTime?: number | null, length?: { __typename?: 'Length', minutes?: number | null, hours?: number | null, days?: number | null, weeks?: number | null } | null, parentTask?: { __typename?: 'Task', id: string, name?: string | null } | null, sprint?: { __typename?: 'Tag', id: string } | null, tags?: Array<{ __typename?: 'Tag', id: string }> | null, stateProject?: { __typename?: 'StateProject', id: string, icon?: number | null, value?: string | null } | null, files?: Array<{ __typename?: 'File', id: string, name?: string | null, type?: string | null, shared?: boolean | null, size?: number | null, url?: string | null, base64?: string | null, duration?: number | null, location?: string | null, category?: string | null, createdAt?: string | null, folder?: { __typename?: 'Folder', id: string } | null, author?: { __typename?: 'User', id: string, firstname?: string | null, lastname?: string | null, profileImg?: string | null } | null, project?: { __typename?: 'Project', id: string } | null, privat?: { __typename?: 'Privat', id: string } | null, task?: { __typename?: 'Task', id: string } | null }> | null, users?: Array<{ __typename?: 'User', id: string, firstname?: string | null, lastname?: string | null, profileImg?: string | null }> | null, followers?: Array<{ __typename?: 'User', id: string, firstname?: string | null, lastname?: string | null, profileImg?: string | null }> | null, project?: { __typename?: 'Project', id: string, name?: string | null } | null, githubLinks?: Array<{ __typename?: 'GithubLink', id: string, type?: string | null, githubId?: string | null, number?: number | null, title?: string | null, url?: string | null, branch?: string | null, state?: string | null, metadata?: Record<string, unknown> | null, createdAt?: string | null }> | null, trackingTimes?: Array<{ __typename?: 'TrackingTime', id: string, duration?: number | null, startTime?: string | null, description?: string | null, createdAt?: string | null, user?: { __typename?: 'User', id: string, firstname?: string | null, lastname?: string | null, profileImg?: string | null } | null }> | null } | null, meetingroom?: { __typename?: 'Meetingroom', id: string } | null, file?: { __typename?: 'File', id: string, name?: string | null } | null, doc?: { __typename?: 'Wall', id: string, title?: string | null, folder?: { __typename?: 'Folder', id: string } | null } | null, event?: { __typename?: 'Event', id: string, title?: string | null, description?: string | null, startDate?: string | null, endDate?: string | null, type?: string | null, recurring?: string | null, createdAt?: string | null, updatedAt?: string | null, meet?: { __typename?: 'Meetingroom', id: string } | null, author?: { __typename?: 'User', id: string, firstname?: string | null, lastname?: string | null, profileImg?: string | null } | null, usersInvited?: Array<{ __typename?: 'User', id: string, firstname?: string | null, lastname?: string | null, profileImg?: string | null, email?: string | null }> | null, usersAccepted?: Array<{ __typename?: 'User', id: string, firstname?: string | null, lastname?: string | null, profileImg?: string | null, email?: string | null }> | null, usersRejected?: Array<{ __typename?: 'User', id: string, firstname?: string | null, lastname?: string | null, profileImg?: string | null, email?: string | null }> | null } | null } | null };

export type GetProjectsQueryVariables = Exact<{ [key: string]: never; }>;


export type GetProjectsQuery = { __typename?: 'Query', getProjects?: Array<{ __typename?: 'Project', id: string, name?: string | null, isPersonal?: boolean | null, logo?: string | null, color?: string | null, position?: number | null, updated?: string | null, unread?: number | null, lastMessage?: string | null, createdAt?: string | null, users?: Array<{ __typename?: 'User', id: string, firstname?: string | null, lastname?: string | null, profileImg?: string | null, email?: string | null, isAuth?: boolean | null }> | null }> | null };

export type SetProjectMutationVariables = Exact<{
  name: Scalars['String']['input'];
  description?: InputMaybe<Scalars['String']['input']>;
  users?: InputMaybe<Array<Scalars['ID']['input']> | Scalars['ID']['input']>;
  newusers?: InputMaybe<Array<InputMaybe<Employee>> | InputMaybe<Employee>>;
  logo?: InputMaybe<Scalars['String']['input']>;
  color?: InputMaybe<Scalars['String']['input']>;
  type?: InputMaybe<Scalars['String']['input']>;
}>;


export type SetProjectMutation = { __typename?: 'Mutation', setProject?: { __typename?: 'Project', id: string, name?: string | null, isPersonal?: boolean | null, logo?: string | null, color?: string | null, position?: number | null, updated?: string | null, unread?: number | null, lastMessage?: string | null, createdAt?: string | null, users?: Array<{ __typename?: 'User', id: string, firstname?: string | null, lastname?: string | null, profileImg?: string | null, email?: string | null, isAuth?: boolean | null }> | null } | null };

export type EdiProjectMutationVariables = Exact<{
  id: Scalars['ID']['input'];
  name?: InputMaybe<Scalars['String']['input']>;
  description?: InputMaybe<Scalars['String']['input']>;
  logo?: InputMaybe<Scalars['String']['input']>;
  newusers?: InputMaybe<Array<InputMaybe<Employee>> | InputMaybe<Employee>>;
  users?: InputMaybe<Array<InputMaybe<Scalars['ID']['input']>> | InputMaybe<Scalars['ID']['input']>>;
  type?: InputMaybe<Scalars['String']['input']>;
}>;


export type EdiProjectMutation = { __typename?: 'Mutation', ediProject?: { __typename?: 'Project', id: string, name?: string | null, isPersonal?: boolean | null, logo?: string | null, color?: string | null, position?: number | null, updated?: string | null, unread?: number | null, lastMessage?: string | null, createdAt?: string | null, users?: Array<{ __typename?: 'User', id: string, firstname?: string | null, lastname?: string | null, profileImg?: string | null, email?: string | null, isAuth?: boolean | null }> | null } | null };

export type DelProjectMutationVariables = Exact<{
  project: Scalars['ID']['input'];
}>;


export type DelProjectMutation = { __typename?: 'Mutation', delProject?: { __typename?: 'Project', id: string } | null };

export type UpdateSpacePositionMutationVariables = Exact<{
  project: Scalars['ID']['input'];
  position: Scalars['Float']['input'];
}>;


export type UpdateSpacePositionMutation = { __typename?: 'Mutation', updateSpacePosition?: boolean | null };

export type SubProjectSubscriptionVariables = Exact<{ [key: string]: never; }>;


export type SubProjectSubscription = { __typename?: 'Subscription', subProject?: { __typename?: 'Project', id: string, name?: string | null, isPersonal?: boolean | null, logo?: string | null, color?: string | null, position?: number | null, updated?: string | null, unread?: number | null, lastMessage?: string | null, createdAt?: string | null, users?: Array<{ __typename?: 'User', id: string, firstname?: string | null, lastname?: string | null, profileImg?: string | null, email?: string | null, isAuth?: boolean | null }> | null } | null };

export type GetSearchQueryVariables = Exact<{
  text?: InputMaybe<Scalars['String']['input']>;
  filter?: InputMaybe<Scalars['String']['input']>;
  startdate?: InputMaybe<Scalars['DateTime']['input']>;
  enddate?: InputMaybe<Scalars['DateTime']['input']>;
  space?: InputMaybe<Scalars['ID']['input']>;
}>;


export type GetSearchQuery = { __typename?: 'Query', getSearch?: Array<{ __typename?: 'Search', id: string, type?: string | null, logo?: string | null, color?: string | null, title?: string | null, emoji?: string | null, createdAt?: string | null, description?: string | null, project?: string | null, projectTitle?: string | null, projectLogo?: string | null, projectColor?: string | null, messageId?: string | null, messageType?: string | null, link?: string | null }> | null };

export type StartSpeechSessionMutationVariables = Exact<{
  sessionId: Scalars['ID']['input'];
}>;


export type StartSpeechSessionMutation = { __typename?: 'Mutation', startSpeechSession?: { __typename?: 'SpeechSession', sessionId: string } | null };

export type SendAudioChunkMutationVariables = Exact<{
  sessionId: Scalars['ID']['input'];
  chunk: Scalars['String']['input'];
}>;


export type SendAudioChunkMutation = { __typename?: 'Mutation', sendAudioChunk?: boolean | null };

export type EndSpeechSessionMutationVariables = Exact<{
  sessionId: Scalars['ID']['input'];
}>;


export type EndSpeechSessionMutation = { __typename?: 'Mutation', endSpeechSession?: { __typename?: 'SpeechResult', finalTranscript?: string | null } | null };

export type SpeechTranscriptionSubscriptionVariables = Exact<{
  sessionId: Scalars['ID']['input'];
}>;


export type SpeechTranscriptionSubscription = { __typename?: 'Subscription', speechTranscription?: { __typename?: 'Transcription', text?: string | null, isFinal?: boolean | null } | null };

export type GetStatesProjectQueryVariables = Exact<{
  project?: InputMaybe<Scalars['ID']['input']>;
}>;


export type GetStatesProjectQuery = { __typename?: 'Query', getStatesProject?: Array<{ __typename?: 'StateProject', id: string, position?: number | null, icon?: number | null, value?: string | null }> | null };

export type CreateStateMutationVariables = Exact<{
  value?: InputMaybe<Scalars['String']['input']>;
  position?: InputMaybe<Scalars['Int']['input']>;
  project?: InputMaybe<Scalars['ID']['input']>;
}>;


export type CreateStateMutation = { __typename?: 'Mutation', createState?: { __typename?: 'StateProject', id: string, value?: string | null, position?: number | null, icon?: number | null } | null };

export type UpdateStateMutationVariables = Exact<{
  state: Scalars['ID']['input'];
  position?: InputMaybe<Scalars['Int']['input']>;
  icon?: InputMaybe<Scalars['Int']['input']>;
  value?: InputMaybe<Scalars['String']['input']>;
}>;


export type UpdateStateMutation = { __typename?: 'Mutation', updateState?: { __typename?: 'StateProject', id: string, value?: string | null, position?: number | null, icon?: number | null } | null };

export type UpdateStatesMutationVariables = Exact<{
  ids?: InputMaybe<Array<InputMaybe<Scalars['ID']['input']>> | InputMaybe<Scalars['ID']['input']>>;
  positions?: InputMaybe<Array<InputMaybe<Scalars['Int']['input']>> | InputMaybe<Scalars['Int']['input']>>;
}>;


export type UpdateStatesMutation = { __typename?: 'Mutation', updateStates?: boolean | null };

export type DeleteStateMutationVariables = Exact<{
  state: Scalars['ID']['input'];
}>;


export type DeleteStateMutation = { __typename?: 'Mutation', deleteState?: { __typename?: 'StateProject', id: string, value?: string | null, position?: number | null, icon?: number | null } | null };

export type GetTagsQueryVariables = Exact<{
  project?: InputMaybe<Scalars['ID']['input']>;
}>;


export type GetTagsQuery = { __typename?: 'Query', getTags?: Array<{ __typename?: 'Tag', id: string, name?: string | null, color?: string | null, isSprint?: boolean | null }> | null };

export type SetTagMutationVariables = Exact<{
  name: Scalars['String']['input'];
  project: Scalars['ID']['input'];
  isSprint?: InputMaybe<Scalars['Boolean']['input']>;
  color?: InputMaybe<Scalars['String']['input']>;
}>;


export type SetTagMutation = { __typename?: 'Mutation', setTag?: { __typename?: 'Tag', id: string, name?: string | null, color?: string | null, isSprint?: boolean | null } | null };

export type EdiTagMutationVariables = Exact<{
  id: Scalars['ID']['input'];
  name?: InputMaybe<Scalars['String']['input']>;
  isSprint?: InputMaybe<Scalars['Boolean']['input']>;
  color?: InputMaybe<Scalars['String']['input']>;
  tasks?: InputMaybe<Array<InputMaybe<Scalars['ID']['input']>> | InputMaybe<Scalars['ID']['input']>>;
}>;


export type EdiTagMutation = { __typename?: 'Mutation', ediTag?: { __typename?: 'Tag', id: string, name?: string | null, color?: string | null, isSprint?: boolean | null } | null };

export type delTagMutationVariables = Exact<{
  id: Scalars['ID']['input'];
}>;


export type delTagMutation = { __typename?: 'Mutation', delTag?: { __typename?: 'Tag', id: string, name?: string | null, color?: string | null, isSprint?: boolean | null } | null };

export type GetTasksQueryVariables = Exact<{
  project?: InputMaybe<Scalars['ID']['input']>;
}>;


export type GetTasksQuery = { __typename?: 'Query', getTasks?: Array<{ __typename?: 'Task', id: string, idCode?: string | null, name?: string | null, letter?: string | null, hasYjsState?: boolean | null, route?: string | null, color?: string | null, positionSection?: number | null, positionDuedate?: number | null, positionAsignee?: number | null, userPosition?: number | null, updated?: string | null, unread?: number | null, updatedAt?: string | null, cover?: string | null, description?: string | null, lastMessage?: string | null, deadline?: string | null, priority?: number | null, state?: string | null, completedAt?: string | null, recurrentFrequency?: string | null, recurrentAmount?: number | null, createdAt?: string | null, totalTrackedTime?: number | null, length?: { __typename?: 'Length', minutes?: number | null, hours?: number | null, days?: number | null, weeks?: number | null } | null, parentTask?: { __typename?: 'Task', id: string, name?: string | null } | null, sprint?: { __typename?: 'Tag', id: string } | null, tags?: Array<{ __typename?: 'Tag', id: string }> | null, stateProject?: { __typename?: 'StateProject', id: string, icon?: number | null, value?: string | null } | null, files?: Array<{ __typename?: 'File', id: string, name?: string | null, type?: string | null, shared?: boolean | null, size?: number | null, url?: string | null, base64?: string | null, duration?: number | null, location?: string | null, category?: string | null, createdAt?: string | null, folder?: { __typename?: 'Folder', id: string } | null, author?: { __typename?: 'User', id: string, firstname?: string | null, lastname?: string | null, profileImg?: string | null } | null, project?: { __typename?: 'Project', id: string } | null, privat?: { __typename?: 'Privat', id: string } | null, task?: { __typename?: 'Task', id: string } | null }> | null, users?: Array<{ __typename?: 'User', id: string, firstname?: string | null, lastname?: string | null, profileImg?: string | null }> | null, followers?: Array<{ __typename?: 'User', id: string, firstname?: string | null, lastname?: string | null, profileImg?: string | null }> | null, project?: { __typename?: 'Project', id: string, name?: string | null } | null, githubLinks?: Array<{ __typename?: 'GithubLink', id: string, type?: string | null, githubId?: string | null, number?: number | null, title?: string | null, url?: string | null, branch?: string | null, state?: string | null, metadata?: Record<string, unknown> | null, createdAt?: string | null }> | null, trackingTimes?: Array<{ __typename?: 'TrackingTime', id: string, duration?: number | null, startTime?: string | null, description?: string | null, createdAt?: string | null, user?: { __typename?: 'User', id: string, firstname?: string | null, lastname?: string | null, profileImg?: string | null } | null }> | null }> | null };

export type GetTaskQueryVariables = Exact<{
  id: Scalars['ID']['input'];
}>;


export type GetTaskQuery = { __typename?: 'Query', getTask?: { __typename?: 'Task', id: string, idCode?: string | null, name?: string | null, letter?: string | null, hasYjsState?: boolean | null, route?: string | null, color?: string | null, positionSection?: number | null, positionDuedate?: number | null, positionAsignee?: number | null, userPosition?: number | null, updated?: string | null, unread?: number | null, updatedAt?: string | null, cover?: string | null, description?: string | null, lastMessage?: string | null, deadline?: string | null, priority?: number | null, state?: string | null, completedAt?: string | null, recurrentFrequency?: string | null, recurrentAmount?: number | null, createdAt?: string | null, totalTrackedTime?: number | null, length?: { __typename?: 'Length', minutes?: number | null, hours?: number | null, days?: number | null, weeks?: number | null } | null, parentTask?: { __typename?: 'Task', id: string, name?: string | null } | null, sprint?: { __typename?: 'Tag', id: string } | null, tags?: Array<{ __typename?: 'Tag', id: string }> | null, stateProject?: { __typename?: 'StateProject', id: string, icon?: number | null, value?: string | null } | null, files?: Array<{ __typename?: 'File', id: string, name?: string | null, type?: string | null, shared?: boolean | null, size?: number | null, url?: string | null, base64?: string | null, duration?: number | null, location?: string | null, category?: string | null, createdAt?: string | null, folder?: { __typename?: 'Folder', id: string } | null, author?: { __typename?: 'User', id: string, firstname?: string | null, lastname?: string | null, profileImg?: string | null } | null, project?: { __typename?: 'Project', id: string } | null, privat?: { __typename?: 'Privat', id: string } | null, task?: { __typename?: 'Task', id: string } | null }> | null, users?: Array<{ __typename?: 'User', id: string, firstname?: string | null, lastname?: string | null, profileImg?: string | null }> | null, followers?: Array<{ __typename?: 'User', id: string, firstname?: string | null, lastname?: string | null, profileImg?: string | null }> | null, project?: { __typename?: 'Project', id: string, name?: string | null } | null, githubLinks?: Array<{ __typename?: 'GithubLink', id: string, type?: string | null, githubId?: string | null, number?: number | null, title?: string | null, url?: string | null, branch?: string | null, state?: string | null, metadata?: Record<string, unknown> | null, createdAt?: string | null }> | null, trackingTimes?: Array<{ __typename?: 'TrackingTime', id: string, duration?: number | null, startTime?: string | null, description?: string | null, createdAt?: string | null, user?: { __typename?: 'User', id: string, firstname?: string | null, lastname?: string | null, profileImg?: string | null } | null }> | null } | null };

export type SetTaskMutationVariables = Exact<{
  id?: InputMaybe<Scalars['ID']['input']>;
  stateProject?: InputMaybe<Scalars['ID']['input']>;
  name: Scalars['String']['input'];
  yjsState?: InputMaybe<Scalars['Uint8Array']['input']>;
  project?: InputMaybe<Scalars['ID']['input']>;
  color?: InputMaybe<Scalars['String']['input']>;
  sprint?: InputMaybe<Scalars['ID']['input']>;
  users?: InputMaybe<Array<Scalars['ID']['input']> | Scalars['ID']['input']>;
  logo?: InputMaybe<Scalars['String']['input']>;
  cover?: InputMaybe<Scalars['String']['input']>;
  length?: InputMaybe<LengthInput>;
  files?: InputMaybe<Array<InputMaybe<Scalars['ID']['input']>> | InputMaybe<Scalars['ID']['input']>>;
  deadline?: InputMaybe<Scalars['DateTime']['input']>;
  priority?: InputMaybe<Scalars['Int']['input']>;
  tags?: InputMaybe<Array<InputMaybe<Scalars['ID']['input']>> | InputMaybe<Scalars['ID']['input']>>;
  parentTask?: InputMaybe<Scalars['ID']['input']>;
  positionSection?: InputMaybe<Scalars['Float']['input']>;
  positionAsignee?: InputMaybe<Scalars['Float']['input']>;
  positionDuedate?: InputMaybe<Scalars['Float']['input']>;
  recurrentFrequency?: InputMaybe<Scalars['String']['input']>;
  recurrentAmount?: InputMaybe<Scalars['Int']['input']>;
}>;


export type SetTaskMutation = { __typename?: 'Mutation', setTask?: { __typename?: 'Task', id: string, idCode?: string | null, name?: string | null, letter?: string | null, hasYjsState?: boolean | null, route?: string | null, color?: string | null, positionSection?: number | null, positionDuedate?: number | null, positionAsignee?: number | null, userPosition?: number | null, updated?: string | null, unread?: number | null, updatedAt?: string | null, cover?: string | null, description?: string | null, lastMessage?: string | null, deadline?: string | null, priority?: number | null, state?: string | null, completedAt?: string | null, recurrentFrequency?: string | null, recurrentAmount?: number | null, createdAt?: string | null, totalTrackedTime?: number | null, length?: { __typename?: 'Length', minutes?: number | null, hours?: number | null, days?: number | null, weeks?: number | null } | null, parentTask?: { __typename?: 'Task', id: string, name?: string | null } | null, sprint?: { __typename?: 'Tag', id: string } | null, tags?: Array<{ __typename?: 'Tag', id: string }> | null, stateProject?: { __typename?: 'StateProject', id: string, icon?: number | null, value?: string | null } | null, files?: Array<{ __typename?: 'File', id: string, name?: string | null, type?: string | null, shared?: boolean | null, size?: number | null, url?: string | null, base64?: string | null, duration?: number | null, location?: string | null, category?: string | null, createdAt?: string | null, folder?: { __typename?: 'Folder', id: string } | null, author?: { __typename?: 'User', id: string, firstname?: string | null, lastname?: string | null, profileImg?: string | null } | null, project?: { __typename?: 'Project', id: string } | null, privat?: { __typename?: 'Privat', id: string } | null, task?: { __typename?: 'Task', id: string } | null }> | null, users?: Array<{ __typename?: 'User', id: string, firstname?: string | null, lastname?: string | null, profileImg?: string | null }> | null, followers?: Array<{ __typename?: 'User', id: string, firstname?: string | null, lastname?: string | null, profileImg?: string | null }> | null, project?: { __typename?: 'Project', id: string, name?: string | null } | null, githubLinks?: Array<{ __typename?: 'GithubLink', id: string, type?: string | null, githubId?: string | null, number?: number | null, title?: string | null, url?: string | null, branch?: string | null, state?: string | null, metadata?: Record<string, unknown> | null, createdAt?: string | null }> | null, trackingTimes?: Array<{ __typename?: 'TrackingTime', id: string, duration?: number | null, startTime?: string | null, description?: string | null, createdAt?: string | null, user?: { __typename?: 'User', id: string, firstname?: string | null, lastname?: string | null, profileImg?: string | null } | null }> | null } | null };

export type EdiTaskMutationVariables = Exact<{
  id: Scalars['ID']['input'];
  stateProject?: InputMaybe<Scalars['ID']['input']>;
  name?: InputMaybe<Scalars['String']['input']>;
  color?: InputMaybe<Scalars['String']['input']>;
  project?: InputMaybe<Scalars['ID']['input']>;
  newproject?: InputMaybe<Scalars['ID']['input']>;
  users?: InputMaybe<Array<InputMaybe<Scalars['ID']['input']>> | InputMaybe<Scalars['ID']['input']>>;
  logo?: InputMaybe<Scalars['String']['input']>;
  cover?: InputMaybe<Scalars['String']['input']>;
  length?: InputMaybe<LengthInput>;
  deadline?: InputMaybe<Scalars['DateTime']['input']>;
  priority?: InputMaybe<Scalars['Int']['input']>;
  positionSection?: InputMaybe<Scalars['Float']['input']>;
  positionAsignee?: InputMaybe<Scalars['Float']['input']>;
  positionDuedate?: InputMaybe<Scalars['Float']['input']>;
  files?: InputMaybe<Array<InputMaybe<Scalars['ID']['input']>> | InputMaybe<Scalars['ID']['input']>>;
  tags?: InputMaybe<Array<InputMaybe<Scalars['ID']['input']>> | InputMaybe<Scalars['ID']['input']>>;
  sprint?: InputMaybe<Scalars['ID']['input']>;
  parentTask?: InputMaybe<Scalars['ID']['input']>;
  recurrentFrequency?: InputMaybe<Scalars['String']['input']>;
  recurrentAmount?: InputMaybe<Scalars['Int']['input']>;
}>;


export type EdiTaskMutation = { __typename?: 'Mutation', ediTask?: { __typename?: 'Task', id: string, idCode?: string | null, name?: string | null, letter?: string | null, hasYjsState?: boolean | null, route?: string | null, color?: string | null, positionSection?: number | null, positionDuedate?: number | null, positionAsignee?: number | null, userPosition?: number | null, updated?: string | null, unread?: number | null, updatedAt?: string | null, cover?: string | null, description?: string | null, lastMessage?: string | null, deadline?: string | null, priority?: number | null, state?: string | null, completedAt?: string | null, recurrentFrequency?: string | null, recurrentAmount?: number | null, createdAt?: string | null, totalTrackedTime?: number | null, length?: { __typename?: 'Length', minutes?: number | null, hours?: number | null, days?: number | null, weeks?: number | null } | null, parentTask?: { __typename?: 'Task', id: string, name?: string | null } | null, sprint?: { __typename?: 'Tag', id: string } | null, tags?: Array<{ __typename?: 'Tag', id: string }> | null, stateProject?: { __typename?: 'StateProject', id: string, icon?: number | null, value?: string | null } | null, files?: Array<{ __typename?: 'File', id: string, name?: string | null, type?: string | null, shared?: boolean | null, size?: number | null, url?: string | null, base64?: string | null, duration?: number | null, location?: string | null, category?: string | null, createdAt?: string | null, folder?: { __typename?: 'Folder', id: string } | null, author?: { __typename?: 'User', id: string, firstname?: string | null, lastname?: string | null, profileImg?: string | null } | null, project?: { __typename?: 'Project', id: string } | null, privat?: { __typename?: 'Privat', id: string } | null, task?: { __typename?: 'Task', id: string } | null }> | null, users?: Array<{ __typename?: 'User', id: string, firstname?: string | null, lastname?: string | null, profileImg?: string | null }> | null, followers?: Array<{ __typename?: 'User', id: string, firstname?: string | null, lastname?: string | null, profileImg?: string | null }> | null, project?: { __typename?: 'Project', id: string, name?: string | null } | null, githubLinks?: Array<{ __typename?: 'GithubLink', id: string, type?: string | null, githubId?: string | null, number?: number | null, title?: string | null, url?: string | null, branch?: string | null, state?: string | null, metadata?: Record<string, unknown> | null, createdAt?: string | null }> | null, trackingTimes?: Array<{ __typename?: 'TrackingTime', id: string, duration?: number | null, startTime?: string | null, description?: string | null, createdAt?: string | null, user?: { __typename?: 'User', id: string, firstname?: string | null, lastname?: string | null, profileImg?: string | null } | null }> | null } | null };

export type DelTaskMutationVariables = Exact<{
  task: Scalars['ID']['input'];
  delSubtasks?: InputMaybe<Scalars['Boolean']['input']>;
}>;


export type DelTaskMutation = { __typename?: 'Mutation', delTask?: { __typename?: 'Task', id: string, parentTask?: { __typename?: 'Task', id: string } | null } | null };

export type DuplicateTaskMutationVariables = Exact<{
  id?: InputMaybe<Scalars['ID']['input']>;
  task: Scalars['ID']['input'];
}>;


export type DuplicateTaskMutation = { __typename?: 'Mutation', duplicateTask?: { __typename?: 'Task', id: string, idCode?: string | null, name?: string | null, letter?: string | null, hasYjsState?: boolean | null, route?: string | null, color?: string | null, positionSection?: number | null, positionDuedate?: number | null, positionAsignee?: number | null, userPosition?: number | null, updated?: string | null, unread?: number | null, updatedAt?: string | null, cover?: string | null, description?: string | null, lastMessage?: string | null, deadline?: string | null, priority?: number | null, state?: string | null, completedAt?: string | null, recurrentFrequency?: string | null, recurrentAmount?: number | null, createdAt?: string | null, totalTrackedTime?: number | null, length?: { __typename?: 'Length', minutes?: number | null, hours?: number | null, days?: number | null, weeks?: number | null } | null, parentTask?: { __typename?: 'Task', id: string, name?: string | null } | null, sprint?: { __typename?: 'Tag', id: string } | null, tags?: Array<{ __typename?: 'Tag', id: string }> | null, stateProject?: { __typename?: 'StateProject', id: string, icon?: number | null, value?: string | null } | null, files?: Array<{ __typename?: 'File', id: string, name?: string | null, type?: string | null, shared?: boolean | null, size?: number | null, url?: string | null, base64?: string | null, duration?: number | null, location?: string | null, category?: string | null, createdAt?: string | null, folder?: { __typename?: 'Folder', id: string } | null, author?: { __typename?: 'User', id: string, firstname?: string | null, lastname?: string | null, profileImg?: string | null } | null, project?: { __typename?: 'Project', id: string } | null, privat?: { __typename?: 'Privat', id: string } | null, task?: { __typename?: 'Task', id: string } | null }> | null, users?: Array<{ __typename?: 'User', id: string, firstname?: string | null, lastname?: string | null, profileImg?: string | null }> | null, followers?: Array<{ __typename?: 'User', id: string, firstname?: string | null, lastname?: string | null, profileImg?: string | null }> | null, project?: { __typename?: 'Project', id: string, name?: string | null } | null, githubLinks?: Array<{ __typename?: 'GithubLink', id: string, type?: string | null, githubId?: string | null, number?: number | null, title?: string | null, url?: string | null, branch?: string | null, state?: string | null, metadata?: Record<string, unknown> | null, createdAt?: string | null }> | null, trackingTimes?: Array<{ __typename?: 'TrackingTime', id: string, duration?: number | null, startTime?: string | null, description?: string | null, createdAt?: string | null, user?: { __typename?: 'User', id: string, firstname?: string | null, lastname?: string | null, profileImg?: string | null } | null }> | null } | null };

export type FollowTaskMutationVariables = Exact<{
  task: Scalars['ID']['input'];
}>;


export type FollowTaskMutation = { __typename?: 'Mutation', followTask?: { __typename?: 'Task', id: string, idCode?: string | null, name?: string | null, letter?: string | null, hasYjsState?: boolean | null, route?: string | null, color?: string | null, positionSection?: number | null, positionDuedate?: number | null, positionAsignee?: number | null, userPosition?: number | null, updated?: string | null, unread?: number | null, updatedAt?: string | null, cover?: string | null, description?: string | null, lastMessage?: string | null, deadline?: string | null, priority?: number | null, state?: string | null, completedAt?: string | null, recurrentFrequency?: string | null, recurrentAmount?: number | null, createdAt?: string | null, totalTrackedTime?: number | null, length?: { __typename?: 'Length', minutes?: number | null, hours?: number | null, days?: number | null, weeks?: number | null } | null, parentTask?: { __typename?: 'Task', id: string, name?: string | null } | null, sprint?: { __typename?: 'Tag', id: string } | null, tags?: Array<{ __typename?: 'Tag', id: string }> | null, stateProject?: { __typename?: 'StateProject', id: string, icon?: number | null, value?: string | null } | null, files?: Array<{ __typename?: 'File', id: string, name?: string | null, type?: string | null, shared?: boolean | null, size?: number | null, url?: string | null, base64?: string | null, duration?: number | null, location?: string | null, category?: string | null, createdAt?: string | null, folder?: { __typename?: 'Folder', id: string } | null, author?: { __typename?: 'User', id: string, firstname?: string | null, lastname?: string | null, profileImg?: string | null } | null, project?: { __typename?: 'Project', id: string } | null, privat?: { __typename?: 'Privat', id: string } | null, task?: { __typename?: 'Task', id: string } | null }> | null, users?: Array<{ __typename?: 'User', id: string, firstname?: string | null, lastname?: string | null, profileImg?: string | null }> | null, followers?: Array<{ __typename?: 'User', id: string, firstname?: string | null, lastname?: string | null, profileImg?: string | null }> | null, project?: { __typename?: 'Project', id: string, name?: string | null } | null, githubLinks?: Array<{ __typename?: 'GithubLink', id: string, type?: string | null, githubId?: string | null, number?: number | null, title?: string | null, url?: string | null, branch?: string | null, state?: string | null, metadata?: Record<string, unknown> | null, createdAt?: string | null }> | null, trackingTimes?: Array<{ __typename?: 'TrackingTime', id: string, duration?: number | null, startTime?: string | null, description?: string | null, createdAt?: string | null, user?: { __typename?: 'User', id: string, firstname?: string | null, lastname?: string | null, profileImg?: string | null } | null }> | null } | null };

export type UnfollowTaskMutationVariables = Exact<{
  task: Scalars['ID']['input'];
}>;


export type UnfollowTaskMutation = { __typename?: 'Mutation', unfollowTask?: { __typename?: 'Task', id: string, idCode?: string | null, name?: string | null, letter?: string | null, hasYjsState?: boolean | null, route?: string | null, color?: string | null, positionSection?: number | null, positionDuedate?: number | null, positionAsignee?: number | null, userPosition?: number | null, updated?: string | null, unread?: number | null, updatedAt?: string | null, cover?: string | null, description?: string | null, lastMessage?: string | null, deadline?: string | null, priority?: number | null, state?: string | null, completedAt?: string | null, recurrentFrequency?: string | null, recurrentAmount?: number | null, createdAt?: string | null, totalTrackedTime?: number | null, length?: { __typename?: 'Length', minutes?: number | null, hours?: number | null, days?: number | null, weeks?: number | null } | null, parentTask?: { __typename?: 'Task', id: string, name?: string | null } | null, sprint?: { __typename?: 'Tag', id: string } | null, tags?: Array<{ __typename?: 'Tag', id: string }> | null, stateProject?: { __typename?: 'StateProject', id: string, icon?: number | null, value?: string | null } | null, files?: Array<{ __typename?: 'File', id: string, name?: string | null, type?: string | null, shared?: boolean | null, size?: number | null, url?: string | null, base64?: string | null, duration?: number | null, location?: string | null, category?: string | null, createdAt?: string | null, folder?: { __typename?: 'Folder', id: string } | null, author?: { __typename?: 'User', id: string, firstname?: string | null, lastname?: string | null, profileImg?: string | null } | null, project?: { __typename?: 'Project', id: string } | null, privat?: { __typename?: 'Privat', id: string } | null, task?: { __typename?: 'Task', id: string } | null }> | null, users?: Array<{ __typename?: 'User', id: string, firstname?: string | null, lastname?: string | null, profileImg?: string | null }> | null, followers?: Array<{ __typename?: 'User', id: string, firstname?: string | null, lastname?: string | null, profileImg?: string | null }> | null, project?: { __typename?: 'Project', id: string, name?: string | null } | null, githubLinks?: Array<{ __typename?: 'GithubLink', id: string, type?: string | null, githubId?: string | null, number?: number | null, title?: string | null, url?: string | null, branch?: string | null, state?: string | null, metadata?: Record<string, unknown> | null, createdAt?: string | null }> | null, trackingTimes?: Array<{ __typename?: 'TrackingTime', id: string, duration?: number | null, startTime?: string | null, description?: string | null, createdAt?: string | null, user?: { __typename?: 'User', id: string, firstname?: string | null, lastname?: string | null, profileImg?: string | null } | null }> | null } | null };

export type UpdateSubtaskPositionMutationVariables = Exact<{
  task: Scalars['ID']['input'];
  position: Scalars['Float']['input'];
}>;


export type UpdateSubtaskPositionMutation = { __typename?: 'Mutation', updateSubtaskPosition?: boolean | null };

export type AddTimeEntryMutationVariables = Exact<{
  task: Scalars['ID']['input'];
  duration: Scalars['Int']['input'];
  description?: InputMaybe<Scalars['String']['input']>;
  startTime: Scalars['DateTime']['input'];
  id: Scalars['ID']['input'];
}>;


export type AddTimeEntryMutation = { __typename?: 'Mutation', addTimeEntry?: { __typename?: 'TrackingTime', id: string, duration?: number | null, startTime?: string | null, description?: string | null, createdAt?: string | null, user?: { __typename?: 'User', id: string, firstname?: string | null, lastname?: string | null, profileImg?: string | null } | null } | null };

export type RemoveTimeEntryMutationVariables = Exact<{
  id: Scalars['ID']['input'];
}>;


export type RemoveTimeEntryMutation = { __typename?: 'Mutation', removeTimeEntry?: { __typename?: 'TrackingTime', id: string } | null };

export type LinkGithubPRMutationVariables = Exact<{
  taskId: Scalars['ID']['input'];
  prUrl: Scalars['String']['input'];
}>;


export type LinkGithubPRMutation = { __typename?: 'Mutation', linkGithubPR?: { __typename?: 'GithubLink', id: string, type?: string | null, githubId?: string | null, number?: number | null, title?: string | null, url?: string | null, branch?: string | null, state?: string | null, metadata?: Record<string, unknown> | null, createdAt?: string | null } | null };

export type SubTaskSubscriptionVariables = Exact<{
  team: Scalars['ID']['input'];
}>;


export type SubTaskSubscription = { __typename?: 'Subscription', subTask?: { __typename?: 'Task', id: string, idCode?: string | null, name?: string | null, letter?: string | null, hasYjsState?: boolean | null, route?: string | null, color?: string | null, positionSection?: number | null, positionDuedate?: number | null, positionAsignee?: number | null, userPosition?: number | null, updated?: string | null, unread?: number | null, updatedAt?: string | null, cover?: string | null, description?: string | null, lastMessage?: string | null, deadline?: string | null, priority?: number | null, state?: string | null, completedAt?: string | null, recurrentFrequency?: string | null, recurrentAmount?: number | null, createdAt?: string | null, totalTrackedTime?: number | null, length?: { __typename?: 'Length', minutes?: number | null, hours?: number | null, days?: number | null, weeks?: number | null } | null, parentTask?: { __typename?: 'Task', id: string, name?: string | null } | null, sprint?: { __typename?: 'Tag', id: string } | null, tags?: Array<{ __typename?: 'Tag', id: string }> | null, stateProject?: { __typename?: 'StateProject', id: string, icon?: number | null, value?: string | null } | null, files?: Array<{ __typename?: 'File', id: string, name?: string | null, type?: string | null, shared?: boolean | null, size?: number | null, url?: string | null, base64?: string | null, duration?: number | null, location?: string | null, category?: string | null, createdAt?: string | null, folder?: { __typename?: 'Folder', id: string } | null, author?: { __typename?: 'User', id: string, firstname?: string | null, lastname?: string | null, profileImg?: string | null } | null, project?: { __typename?: 'Project', id: string } | null, privat?: { __typename?: 'Privat', id: string } | null, task?: { __typename?: 'Task', id: string } | null }> | null, users?: Array<{ __typename?: 'User', id: string, firstname?: string | null, lastname?: string | null, profileImg?: string | null }> | null, followers?: Array<{ __typename?: 'User', id: string, firstname?: string | null, lastname?: string | null, profileImg?: string | null }> | null, project?: { __typename?: 'Project', id: string, name?: string | null } | null, githubLinks?: Array<{ __typename?: 'GithubLink', id: string, type?: string | null, githubId?: string | null, number?: number | null, title?: string | null, url?: string | null, branch?: string | null, state?: string | null, metadata?: Record<string, unknown> | null, createdAt?: string | null }> | null, trackingTimes?: Array<{ __typename?: 'TrackingTime', id: string, duration?: number | null, startTime?: string | null, description?: string | null, createdAt?: string | null, user?: { __typename?: 'User', id: string, firstname?: string | null, lastname?: string | null, profileImg?: string | null } | null }> | null } | null };

export type GetReportQueryVariables = Exact<{
  projects?: InputMaybe<Array<InputMaybe<Scalars['ID']['input']>> | InputMaybe<Scalars['ID']['input']>>;
  startdate?: InputMaybe<Scalars['String']['input']>;
  enddate?: InputMaybe<Scalars['String']['input']>;
}>;


export type GetReportQuery = { __typename?: 'Query', getReport?: { __typename?: 'Stats', teamTasks?: Array<{ __typename?: 'Task', id: string, deadline?: string | null, createdAt?: string | null, updatedAt?: string | null, author?: { __typename?: 'User', id: string, firstname?: string | null, lastname?: string | null, profileImg?: string | null } | null, users?: Array<{ __typename?: 'User', id: string, firstname?: string | null, lastname?: string | null, profileImg?: string | null }> | null, stateProject?: { __typename?: 'StateProject', id: string, position?: number | null, icon?: number | null, value?: string | null } | null }> | null } | null };

export type SuggestPicsQueryVariables = Exact<{
  name: Scalars['String']['input'];
  value?: InputMaybe<Scalars['Int']['input']>;
}>;


export type SuggestPicsQuery = { __typename?: 'Query', suggestPics?: Array<{ __typename?: 'Pic', img?: string | null, name?: string | null }> | null };

export type GetTeamQueryVariables = Exact<{ [key: string]: never; }>;


export type GetTeamQuery = { __typename?: 'Query', getTeam?: { __typename?: 'Team', id: string, logo?: string | null, url?: string | null, name?: string | null, storage?: number | null, ambientAnswers?: boolean | null, brainMention?: boolean | null, reportsAi?: boolean | null, createdAt?: string | null, users?: Array<{ __typename?: 'User', id: string }> | null, invited?: Array<{ __typename?: 'User', id: string, email?: string | null, firstname?: string | null, lastname?: string | null, profileImg?: string | null }> | null } | null };

export type GetTeamsQueryVariables = Exact<{ [key: string]: never; }>;


export type GetTeamsQuery = { __typename?: 'Query', getTeams?: Array<{ __typename?: 'Team', id: string, logo?: string | null, url?: string | null, name?: string | null, storage?: number | null, ambientAnswers?: boolean | null, brainMention?: boolean | null, reportsAi?: boolean | null, createdAt?: string | null, users?: Array<{ __typename?: 'User', id: string }> | null, invited?: Array<{ __typename?: 'User', id: string, email?: string | null, firstname?: string | null, lastname?: string | null, profileImg?: string | null }> | null }> | null };

export type SetTeamMutationVariables = Exact<{
  name?: InputMaybe<Scalars['String']['input']>;
  logo?: InputMaybe<Scalars['String']['input']>;
}>;


export type SetTeamMutation = { __typename?: 'Mutation', setTeam?: { __typename?: 'Team', id: string, logo?: string | null, url?: string | null, name?: string | null, storage?: number | null, ambientAnswers?: boolean | null, brainMention?: boolean | null, reportsAi?: boolean | null, createdAt?: string | null, users?: Array<{ __typename?: 'User', id: string }> | null, invited?: Array<{ __typename?: 'User', id: string, email?: string | null, firstname?: string | null, lastname?: string | null, profileImg?: string | null }> | null } | null };

export type UpdateTeamMutationVariables = Exact<{
  team: Scalars['ID']['input'];
  logo?: InputMaybe<Scalars['String']['input']>;
  url?: InputMaybe<Scalars['String']['input']>;
  user?: InputMaybe<Scalars['ID']['input']>;
  kick?: InputMaybe<Scalars['ID']['input']>;
  name?: InputMaybe<Scalars['String']['input']>;
  type?: InputMaybe<Scalars['String']['input']>;
  ambientAnswers?: InputMaybe<Scalars['Boolean']['input']>;
  brainMention?: InputMaybe<Scalars['Boolean']['input']>;
  reportsAi?: InputMaybe<Scalars['Boolean']['input']>;
}>;


export type UpdateTeamMutation = { __typename?: 'Mutation', updateTeam?: { __typename?: 'Team', id: string, logo?: string | null, url?: string | null, name?: string | null, storage?: number | null, ambientAnswers?: boolean | null, brainMention?: boolean | null, reportsAi?: boolean | null, createdAt?: string | null, users?: Array<{ __typename?: 'User', id: string }> | null, invited?: Array<{ __typename?: 'User', id: string, email?: string | null, firstname?: string | null, lastname?: string | null, profileImg?: string | null }> | null } | null };

export type AddUserTeamMutationVariables = Exact<{
  text?: InputMaybe<Scalars['String']['input']>;
  email?: InputMaybe<Scalars['String']['input']>;
  id?: InputMaybe<Scalars['ID']['input']>;
  type?: InputMaybe<Scalars['String']['input']>;
}>;


export type AddUserTeamMutation = { __typename?: 'Mutation', addUserTeam?: { __typename?: 'Team', id: string, logo?: string | null, url?: string | null, name?: string | null, storage?: number | null, ambientAnswers?: boolean | null, brainMention?: boolean | null, reportsAi?: boolean | null, createdAt?: string | null, users?: Array<{ __typename?: 'User', id: string }> | null, invited?: Array<{ __typename?: 'User', id: string, email?: string | null, firstname?: string | null, lastname?: string | null, profileImg?: string | null }> | null } | null };

export type RemoveUserTeamMutationVariables = Exact<{
  user: Scalars['ID']['input'];
  team: Scalars['ID']['input'];
}>;


export type RemoveUserTeamMutation = { __typename?: 'Mutation', removeUserTeam?: { __typename?: 'Team', id: string, logo?: string | null, url?: string | null, name?: string | null, storage?: number | null, ambientAnswers?: boolean | null, brainMention?: boolean | null, reportsAi?: boolean | null, createdAt?: string | null, users?: Array<{ __typename?: 'User', id: string }> | null, invited?: Array<{ __typename?: 'User', id: string, email?: string | null, firstname?: string | null, lastname?: string | null, profileImg?: string | null }> | null } | null };

export type LeaveTeamMutationVariables = Exact<{
  team: Scalars['ID']['input'];
}>;


export type LeaveTeamMutation = { __typename?: 'Mutation', leaveTeam?: { __typename?: 'Team', id: string, logo?: string | null, url?: string | null, name?: string | null, storage?: number | null, ambientAnswers?: boolean | null, brainMention?: boolean | null, reportsAi?: boolean | null, createdAt?: string | null, users?: Array<{ __typename?: 'User', id: string }> | null, invited?: Array<{ __typename?: 'User', id: string, email?: string | null, firstname?: string | null, lastname?: string | null, profileImg?: string | null }> | null } | null };

export type SubTeamSubscriptionVariables = Exact<{
  user: Scalars['ID']['input'];
}>;


export type SubTeamSubscription = { __typename?: 'Subscription', subTeam?: { __typename?: 'Team', id: string, logo?: string | null, url?: string | null, name?: string | null, storage?: number | null, ambientAnswers?: boolean | null, brainMention?: boolean | null, reportsAi?: boolean | null, createdAt?: string | null, users?: Array<{ __typename?: 'User', id: string }> | null, invited?: Array<{ __typename?: 'User', id: string, email?: string | null, firstname?: string | null, lastname?: string | null, profileImg?: string | null }> | null } | null };

export type GetTeamDataQueryVariables = Exact<{
  file?: InputMaybe<Scalars['ID']['input']>;
  doc?: InputMaybe<Scalars['ID']['input']>;
  meetingroom?: InputMaybe<Scalars['ID']['input']>;
}>;


export type GetTeamDataQuery = { __typename?: 'Query', getTeamData?: { __typename?: 'Team', logo?: string | null, name?: string | null } | null };

export const UserDataFragmentDoc = gql`
    fragment UserData on User {
  id
  email
  language
  theme
  settings {
    id
    name
    active
  }
  firstname
  lastname
  role
  profileImg
  logged
  login
  createdAt
  deviceId
}
    ` as unknown as DocumentNode<UserDataFragment, unknown>;
export const TeamDataFragmentDoc = gql`
    fragment TeamData on Team {
  id
  logo
  url
  name
  storage
  ambientAnswers
  brainMention
  reportsAi
  users {
    id
  }
  invited {
    id
    email
    firstname
    lastname
    profileImg
  }
  createdAt
}
    ` as unknown as DocumentNode<TeamDataFragment, unknown>;
export const ProjectDataFragmentDoc = gql`
    fragment ProjectData on Project {
  id
  name
  isPersonal
  logo
  color
  position
  updated
  unread
  lastMessage
  createdAt
  users {
    id
    firstname
    lastname
    profileImg
    email
    isAuth
  }
}
    ` as unknown as DocumentNode<ProjectDataFragment, unknown>;
export const TrackingTimeDataFragmentDoc = gql`
    fragment TrackingTimeData on TrackingTime {
  id
  duration
  startTime
  description
  createdAt
  user {
    id
    firstname
    lastname
    profileImg
  }
}
    ` as unknown as DocumentNode<TrackingTimeDataFragment, unknown>;
export const TagDataFragmentDoc = gql`
    fragment TagData on Tag {
  id
  name
  color
  isSprint
}
    ` as unknown as DocumentNode<TagDataFragment, unknown>;
export const ReplyParentFragmentDoc = gql`
    fragment ReplyParent on Message {
  id
  body
  author {
    firstname
    lastname
  }
}
    ` as unknown as DocumentNode<ReplyParentFragment, unknown>;
export const MessageDataFragmentDoc = gql`
    fragment MessageData on Message {
  id
  body
  type
  author {
    id
    firstname
    lastname
    profileImg
  }
  file {
    id
    name
    base64
    duration
    createdAt
    location
    size
    type
  }
  createdAt
  privat {
    id
  }
  project {
    id
    logo
    name
    color
  }
  task {
    id
    logo
    name
    color
  }
  meetingroom {
    id
  }
  entities {
    id
    type
    idMention
    start
    end
    label
  }
  reactions {
    id
    emoji
    user {
      id
      firstname
      lastname
      profileImg
    }
  }
  parent {
    ...ReplyParent
  }
  replies {
    id
    createdAt
  }
}
    ${ReplyParentFragmentDoc}` as unknown as DocumentNode<MessageDataFragment, unknown>;
export const ReactionDataFragmentDoc = gql`
    fragment ReactionData on Reaction {
  id
  emoji
  createdAt
  user {
    id
    firstname
    lastname
    profileImg
  }
  message {
    id
  }
}
    ` as unknown as DocumentNode<ReactionDataFragment, unknown>;
export const PrivatsDataFragmentDoc = gql`
    fragment PrivatsData on Privat {
  id
  logo
  name
  lastMessage
  inactive
  updated
  unread
  createdAt
  users {
    id
  }
}
    ` as unknown as DocumentNode<PrivatsDataFragment, unknown>;
export const MeetingroomDataFragmentDoc = gql`
    fragment MeetingroomData on Meetingroom {
  id
  name
  author {
    id
    firstname
  }
  lastMessage
  updated
  unread
  createdAt
  updatedAt
}
    ` as unknown as DocumentNode<MeetingroomDataFragment, unknown>;
export const VideocallDataFragmentDoc = gql`
    fragment VideocallData on Videocall {
  id
  name
  createdAt
  updatedAt
  finishedAt
  meetingroom {
    id
  }
  project {
    id
  }
  task {
    id
  }
  privat {
    id
  }
  meeting {
    meetingId
    externalMeetingId
    mediaRegion
    mediaPlacement {
      audioHostUrl
      screenDataUrl
      screenSharingUrl
      screenViewingUrl
      signalingUrl
      turnControlUrl
    }
  }
  attendee {
    attendeeId
    joinToken
    externalUserId
  }
  users {
    id
    firstname
    lastname
    profileImg
  }
}
    ` as unknown as DocumentNode<VideocallDataFragment, unknown>;
export const DocDataFragmentDoc = gql`
    fragment DocData on Wall {
  id
  title
  emoji
  cover
  shared
  hasYjsState
  description
  folder {
    id
  }
  project {
    id
  }
  updatedAt
}
    ` as unknown as DocumentNode<DocDataFragment, unknown>;
export const FolderDataFragmentDoc = gql`
    fragment FolderData on Folder {
  id
  type
  name
  upfolder {
    id
  }
  project {
    id
  }
}
    ` as unknown as DocumentNode<FolderDataFragment, unknown>;
export const FileDataFragmentDoc = gql`
    fragment FileData on File {
  id
  name
  type
  shared
  size
  url
  base64
  duration
  location
  category
  folder {
    id
  }
  author {
    id
    firstname
    lastname
    profileImg
  }
  project {
    id
  }
  privat {
    id
  }
  task {
    id
  }
  createdAt
}
    ` as unknown as DocumentNode<FileDataFragment, unknown>;
export const TaskDataFragmentDoc = gql`
    fragment TaskData on Task {
  id
  idCode
  name
  letter
  hasYjsState
  route
  color
  positionSection
  positionDuedate
  positionAsignee
  userPosition
  updated
  unread
  updatedAt
  cover
  description
  lastMessage
  length {
    minutes
    hours
    days
    weeks
  }
  deadline
  parentTask {
    id
    name
  }
  sprint {
    id
  }
  tags {
    id
  }
  priority
  state
  stateProject {
    id
    icon
    value
  }
  files {
    ...FileData
  }
  users {
    id
    firstname
    lastname
    profileImg
  }
  followers {
    id
    firstname
    lastname
    profileImg
  }
  project {
    id
    name
  }
  completedAt
  recurrentFrequency
  recurrentAmount
  createdAt
  githubLinks {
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
  trackingTimes {
    id
    duration
    startTime
    description
    createdAt
    user {
      id
      firstname
      lastname
      profileImg
    }
  }
  totalTrackedTime
}
    ${FileDataFragmentDoc}` as unknown as DocumentNode<TaskDataFragment, unknown>;
export const EventDataFragmentDoc = gql`
    fragment EventData on Event {
  id
  title
  description
  startDate
  endDate
  type
  recurring
  meet {
    id
  }
  author {
    id
    firstname
    lastname
    profileImg
  }
  usersInvited {
    id
    firstname
    lastname
    profileImg
    email
  }
  usersAccepted {
    id
    firstname
    lastname
    profileImg
    email
  }
  usersRejected {
    id
    firstname
    lastname
    profileImg
    email
  }
  createdAt
  updatedAt
}
    ` as unknown as DocumentNode<EventDataFragment, unknown>;
export const NotificationDataFragmentDoc = gql`
    fragment NotificationData on Notification {
  id
  type
  description
  read
  marked
  author {
    id
    firstname
    lastname
    profileImg
  }
  project {
    id
    name
    logo
    color
    letter
  }
  privat {
    id
  }
  task {
    ...TaskData
  }
  meetingroom {
    id
  }
  file {
    id
    name
  }
  doc {
    id
    title
    folder {
      id
    }
  }
  event {
    ...EventData
  }
  createdAt
}
    ${TaskDataFragmentDoc}
${EventDataFragmentDoc}` as unknown as DocumentNode<NotificationDataFragment, unknown>;
export const ParentMessageFragmentDoc = gql`
    fragment ParentMessage on Message {
  id
  author {
    id
    firstname
    lastname
  }
}
    ` as unknown as DocumentNode<ParentMessageFragment, unknown>;
export const LoginDocument = gql`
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
    ` as unknown as DocumentNode<LoginMutation, LoginMutationVariables>;
export const LogoutDocument = gql`
    mutation Logout {
  logout
}
    ` as unknown as DocumentNode<LogoutMutation, LogoutMutationVariables>;
export const RefreshTokenDocument = gql`
    mutation RefreshToken {
  refreshToken {
    token
  }
}
    ` as unknown as DocumentNode<RefreshTokenMutation, RefreshTokenMutationVariables>;
export const SetUserBasicDocument = gql`
    mutation SetUserBasic($google: String, $promotion: Int, $login: String, $firstname: String, $lastname: String, $email: String, $password: String, $profileImg: String, $project: ID, $invited: ID) {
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
    ` as unknown as DocumentNode<SetUserBasicMutation, SetUserBasicMutationVariables>;
export const EdiUserBasicDocument = gql`
    mutation EdiUserBasic($id: ID!, $firstname: String!, $lastname: String!, $email: String!, $password: String!, $profileImg: String, $token: String) {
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
    ` as unknown as DocumentNode<EdiUserBasicMutation, EdiUserBasicMutationVariables>;
export const VerifyAccountDocument = gql`
    query VerifyAccount($email: String!, $token: String!) {
  verifyAccount(email: $email, token: $token) {
    token
    user {
      id
    }
  }
}
    ` as unknown as DocumentNode<VerifyAccountQuery, VerifyAccountQueryVariables>;
export const ResendEmailDocument = gql`
    mutation ResendEmail($email: String!) {
  resendEmail(email: $email)
}
    ` as unknown as DocumentNode<ResendEmailMutation, ResendEmailMutationVariables>;
export const ForgotPasswordDocument = gql`
    mutation ForgotPassword($email: String!) {
  forgotPassword(email: $email)
}
    ` as unknown as DocumentNode<ForgotPasswordMutation, ForgotPasswordMutationVariables>;
export const UpdatePasswordDocument = gql`
    mutation UpdatePassword($email: String!, $password: String!, $token: String!) {
  updatePassword(email: $email, password: $password, token: $token) {
    token
    user {
      id
    }
  }
}
    ` as unknown as DocumentNode<UpdatePasswordMutation, UpdatePasswordMutationVariables>;
export const CheckEmailMutationDocument = gql`
    query CheckEmailMutation($email: String!) {
  checkEmail(email: $email)
}
    ` as unknown as DocumentNode<CheckEmailMutationQuery, CheckEmailMutationQueryVariables>;
export const GetUserBasicDocument = gql`
    query GetUserBasic($id: ID!, $token: String) {
  getUserBasic(id: $id, token: $token) {
    id
    email
  }
}
    ` as unknown as DocumentNode<GetUserBasicQuery, GetUserBasicQueryVariables>;
export const GetProjectBasicDocument = gql`
    query GetProjectBasic($id: ID!) {
  getProjectBasic(id: $id) {
    id
    name
    logo
    color
  }
}
    ` as unknown as DocumentNode<GetProjectBasicQuery, GetProjectBasicQueryVariables>;
export const JoinProjectDocument = gql`
    mutation JoinProject($project: ID!) {
  joinProject(project: $project) {
    id
  }
}
    ` as unknown as DocumentNode<JoinProjectMutation, JoinProjectMutationVariables>;
export const GetUserDocument = gql`
    query GetUser {
  getUser {
    ...UserData
  }
}
    ${UserDataFragmentDoc}` as unknown as DocumentNode<GetUserQuery, GetUserQueryVariables>;
export const EdiUserDocument = gql`
    mutation EdiUser($id: ID!, $resume: FileInput, $currency: String, $rate: Int, $firstname: String, $lastname: String, $description: String, $email: String, $password: String, $currentPassword: String, $profileImg: String, $role: String, $project: ID, $theme: String) {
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
    currentPassword: $currentPassword
    profileImg: $profileImg
    role: $role
    project: $project
    theme: $theme
  ) {
    ...UserData
  }
}
    ${UserDataFragmentDoc}` as unknown as DocumentNode<EdiUserMutation, EdiUserMutationVariables>;
export const EdiUserLanguageDocument = gql`
    mutation EdiUserLanguage($id: ID!, $language: String, $type: String) {
  ediUserLanguage(id: $id, language: $language, type: $type) {
    id
  }
}
    ` as unknown as DocumentNode<EdiUserLanguageMutation, EdiUserLanguageMutationVariables>;
export const SetSettingDocument = gql`
    mutation SetSetting($id: ID, $name: String!, $active: Boolean!, $type: String) {
  setSetting(id: $id, name: $name, active: $active, type: $type) {
    id
    name
    active
  }
}
    ` as unknown as DocumentNode<SetSettingMutation, SetSettingMutationVariables>;
export const SetIdbrowserDocument = gql`
    mutation SetIdbrowser($token: String) {
  setIdbrowser(token: $token)
}
    ` as unknown as DocumentNode<SetIdbrowserMutation, SetIdbrowserMutationVariables>;
export const GetUsersDocument = gql`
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
    ` as unknown as DocumentNode<GetUsersQuery, GetUsersQueryVariables>;
export const SubUserDocument = gql`
    subscription SubUser($team: ID!) {
  subUser(team: $team) {
    ...UserData
    isAuth
  }
}
    ${UserDataFragmentDoc}` as unknown as DocumentNode<SubUserSubscription, SubUserSubscriptionVariables>;
export const RemoveAccountDocument = gql`
    mutation RemoveAccount {
  removeAccount
}
    ` as unknown as DocumentNode<RemoveAccountMutation, RemoveAccountMutationVariables>;
export const GetAiConversationsDocument = gql`
    query GetAiConversations {
  getAiConversations {
    id
    name
    type
    createdAt
    lastMessage
  }
}
    ` as unknown as DocumentNode<GetAiConversationsQuery, GetAiConversationsQueryVariables>;
export const SetAiConversationDocument = gql`
    mutation SetAiConversation($type: String) {
  setAiConversation(type: $type) {
    id
    name
    type
    createdAt
    lastMessage
  }
}
    ` as unknown as DocumentNode<SetAiConversationMutation, SetAiConversationMutationVariables>;
export const DelAiConversationDocument = gql`
    mutation DelAiConversation($id: ID!) {
  delAiConversation(id: $id) {
    id
    name
    type
    createdAt
    lastMessage
  }
}
    ` as unknown as DocumentNode<DelAiConversationMutation, DelAiConversationMutationVariables>;
export const GetAiMessagesDocument = gql`
    query GetAiMessages($aiconversation: ID!) {
  getAiMessages(aiconversation: $aiconversation) {
    id
    body
    type
    createdAt
  }
}
    ` as unknown as DocumentNode<GetAiMessagesQuery, GetAiMessagesQueryVariables>;
export const SetAiMessageDocument = gql`
    mutation SetAiMessage($aiconversation: ID, $body: String, $type: String, $persona: String, $tone: String) {
  setAiMessage(
    aiconversation: $aiconversation
    body: $body
    type: $type
    persona: $persona
    tone: $tone
  ) {
    id
    body
    type
    createdAt
  }
}
    ` as unknown as DocumentNode<SetAiMessageMutation, SetAiMessageMutationVariables>;
export const GetReportsDocument = gql`
    query GetReports($project: ID, $date: String) {
  getReports(project: $project, date: $date) {
    id
    content
    space {
      id
      name
      logo
      color
    }
    dateStart
    dateEnd
  }
}
    ` as unknown as DocumentNode<GetReportsQuery, GetReportsQueryVariables>;
export const GetVideocallsDocument = gql`
    query GetVideocalls {
  getVideocalls {
    ...VideocallData
  }
}
    ${VideocallDataFragmentDoc}` as unknown as DocumentNode<GetVideocallsQuery, GetVideocallsQueryVariables>;
export const JoinVideocallDocument = gql`
    mutation JoinVideocall($privat: ID, $project: ID, $task: ID, $meetingroom: ID, $videocall: ID, $externalUserName: String) {
  joinVideocall(
    privat: $privat
    project: $project
    task: $task
    meetingroom: $meetingroom
    videocall: $videocall
    externalUserName: $externalUserName
  ) {
    ...VideocallData
  }
}
    ${VideocallDataFragmentDoc}` as unknown as DocumentNode<JoinVideocallMutation, JoinVideocallMutationVariables>;
export const LeaveVideocallDocument = gql`
    mutation LeaveVideocall($videocall: ID!) {
  leaveVideocall(videocall: $videocall) {
    ...VideocallData
  }
}
    ${VideocallDataFragmentDoc}` as unknown as DocumentNode<LeaveVideocallMutation, LeaveVideocallMutationVariables>;
export const SubVideocallDocument = gql`
    subscription SubVideocall {
  subVideocall {
    ...VideocallData
  }
}
    ${VideocallDataFragmentDoc}` as unknown as DocumentNode<SubVideocallSubscription, SubVideocallSubscriptionVariables>;
export const GetWallsDocument = gql`
    query GetWalls($project: ID, $folder: ID, $limit: Int, $offset: Int) {
  getWalls(project: $project, folder: $folder, limit: $limit, offset: $offset) {
    ...DocData
  }
}
    ${DocDataFragmentDoc}` as unknown as DocumentNode<GetWallsQuery, GetWallsQueryVariables>;
export const GetWallDocument = gql`
    query GetWall($id: ID!) {
  getWall(id: $id) {
    ...DocData
  }
}
    ${DocDataFragmentDoc}` as unknown as DocumentNode<GetWallQuery, GetWallQueryVariables>;
export const GetWorkspaceDocument = gql`
    query GetWorkspace($workspace: ID!) {
  getWorkspace(workspace: $workspace) {
    title
    cover
    emoji
    shared
    description
  }
}
    ` as unknown as DocumentNode<GetWorkspaceQuery, GetWorkspaceQueryVariables>;
export const GetBlocknoteDocument = gql`
    query GetBlocknote($id: ID!) {
  getBlocknote(id: $id) {
    hasYjsState
    content
  }
}
    ` as unknown as DocumentNode<GetBlocknoteQuery, GetBlocknoteQueryVariables>;
export const SetWorkspaceDocument = gql`
    mutation SetWorkspace($id: ID, $title: String, $project: ID, $folder: ID, $description: String) {
  setWorkspace(
    id: $id
    title: $title
    project: $project
    folder: $folder
    description: $description
  ) {
    ...DocData
  }
}
    ${DocDataFragmentDoc}` as unknown as DocumentNode<SetWorkspaceMutation, SetWorkspaceMutationVariables>;
export const UpdateWallDocument = gql`
    mutation UpdateWall($wall: ID!, $description: String, $cover: String, $title: String, $emoji: String, $shared: Boolean, $folder: ID, $project: ID) {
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
    ...DocData
  }
}
    ${DocDataFragmentDoc}` as unknown as DocumentNode<UpdateWallMutation, UpdateWallMutationVariables>;
export const DelWorkspaceDocument = gql`
    mutation DelWorkspace($wall: ID!) {
  delWorkspace(wall: $wall) {
    id
  }
}
    ` as unknown as DocumentNode<DelWorkspaceMutation, DelWorkspaceMutationVariables>;
export const SubDocDocument = gql`
    subscription SubDoc($team: ID!) {
  subDoc(team: $team) {
    ...DocData
  }
}
    ${DocDataFragmentDoc}` as unknown as DocumentNode<SubDocSubscription, SubDocSubscriptionVariables>;
export const SignedDownloadPublicURLDocDocument = gql`
    query SignedDownloadPublicURLDoc($url: String!) {
  signedDownloadPublicURLDoc(url: $url)
}
    ` as unknown as DocumentNode<SignedDownloadPublicURLDocQuery, SignedDownloadPublicURLDocQueryVariables>;
export const GetEventsDocument = gql`
    query GetEvents($limit: Int, $offset: Int, $startDate: DateTime, $endDate: DateTime) {
  getEvents(
    limit: $limit
    offset: $offset
    startDate: $startDate
    endDate: $endDate
  ) {
    ...EventData
  }
}
    ${EventDataFragmentDoc}` as unknown as DocumentNode<GetEventsQuery, GetEventsQueryVariables>;
export const GetEventDocument = gql`
    query GetEvent($id: ID, $meet: ID) {
  getEvent(id: $id, meet: $meet) {
    ...EventData
  }
}
    ${EventDataFragmentDoc}` as unknown as DocumentNode<GetEventQuery, GetEventQueryVariables>;
export const SetEventDocument = gql`
    mutation SetEvent($id: ID, $title: String!, $description: String!, $startDate: DateTime!, $endDate: DateTime!, $type: String!, $recurring: String!, $invited: [ID], $guests: [String], $meeting: ID) {
  setEvent(
    id: $id
    title: $title
    description: $description
    startDate: $startDate
    endDate: $endDate
    type: $type
    recurring: $recurring
    invited: $invited
    guests: $guests
    meeting: $meeting
  ) {
    ...EventData
  }
}
    ${EventDataFragmentDoc}` as unknown as DocumentNode<SetEventMutation, SetEventMutationVariables>;
export const ediEventDocument = gql`
    mutation ediEvent($id: ID!, $title: String, $description: String, $startDate: DateTime, $endDate: DateTime, $type: String, $recurring: String, $invited: [ID], $accepted: [ID], $rejected: [ID], $guests: [String], $meeting: ID) {
  ediEvent(
    id: $id
    title: $title
    description: $description
    startDate: $startDate
    endDate: $endDate
    type: $type
    recurring: $recurring
    invited: $invited
    accepted: $accepted
    rejected: $rejected
    guests: $guests
    meeting: $meeting
  ) {
    ...EventData
  }
}
    ${EventDataFragmentDoc}` as unknown as DocumentNode<ediEventMutation, ediEventMutationVariables>;
export const DelEventDocument = gql`
    mutation DelEvent($id: ID!) {
  delEvent(id: $id) {
    id
  }
}
    ` as unknown as DocumentNode<DelEventMutation, DelEventMutationVariables>;
export const SubEventDocument = gql`
    subscription SubEvent {
  subEvent {
    ...EventData
  }
}
    ${EventDataFragmentDoc}` as unknown as DocumentNode<SubEventSubscription, SubEventSubscriptionVariables>;
export const GetEventsCalendarDocument = gql`
    query GetEventsCalendar {
  getEventsCalendar {
    title
    description
    start
    end
    location
    calendar
  }
}
    ` as unknown as DocumentNode<GetEventsCalendarQuery, GetEventsCalendarQueryVariables>;
export const GetEventsTasksDocument = gql`
    query GetEventsTasks {
  getEventsTasks {
    title
    description
    start
    end
    location
    calendar
    project {
      id
    }
  }
}
    ` as unknown as DocumentNode<GetEventsTasksQuery, GetEventsTasksQueryVariables>;
export const GetCalendarsDocument = gql`
    query GetCalendars {
  getCalendars {
    id
    synced {
      id
    }
    selected
    googleid
    summary
    description
    backgroundColor
  }
}
    ` as unknown as DocumentNode<GetCalendarsQuery, GetCalendarsQueryVariables>;
export const GetCalendarAccountsDocument = gql`
    query GetCalendarAccounts {
  getCalendarAccounts {
    id
    email
    picture
    feature
    type
    active
  }
}
    ` as unknown as DocumentNode<GetCalendarAccountsQuery, GetCalendarAccountsQueryVariables>;
export const SyncFeatureCalendarDocument = gql`
    mutation SyncFeatureCalendar($sync: ID, $feature: String!, $active: Boolean!) {
  syncFeatureCalendar(sync: $sync, feature: $feature, active: $active) {
    id
    email
    picture
    feature
    type
    active
  }
}
    ` as unknown as DocumentNode<SyncFeatureCalendarMutation, SyncFeatureCalendarMutationVariables>;
export const SelectCalendarDocument = gql`
    mutation SelectCalendar($googleid: String!, $selected: Boolean!) {
  selectCalendar(googleid: $googleid, selected: $selected) {
    id
    selected
    googleid
    summary
    synced {
      id
    }
    description
    backgroundColor
  }
}
    ` as unknown as DocumentNode<SelectCalendarMutation, SelectCalendarMutationVariables>;
export const RemoveCalendarAccountDocument = gql`
    mutation RemoveCalendarAccount($account: ID!) {
  removeCalendarAccount(account: $account) {
    id
    email
    picture
  }
}
    ` as unknown as DocumentNode<RemoveCalendarAccountMutation, RemoveCalendarAccountMutationVariables>;
export const SignedUploadURLDocument = gql`
    query SignedUploadURL($filename: String!, $filetype: String!) {
  signedUploadURL(filename: $filename, filetype: $filetype) {
    original
  }
}
    ` as unknown as DocumentNode<SignedUploadURLQuery, SignedUploadURLQueryVariables>;
export const SignedDownloadPublicURLDocument = gql`
    query SignedDownloadPublicURL($file: ID!) {
  signedDownloadPublicURL(file: $file)
}
    ` as unknown as DocumentNode<SignedDownloadPublicURLQuery, SignedDownloadPublicURLQueryVariables>;
export const GetFilesDocument = gql`
    query GetFiles($project: ID, $task: ID, $privat: ID, $category: String, $portfolio: ID, $folder: ID, $offset: Int, $limit: Int) {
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
    ...FileData
  }
}
    ${FileDataFragmentDoc}` as unknown as DocumentNode<GetFilesQuery, GetFilesQueryVariables>;
export const GetFileDocument = gql`
    query GetFile($file: ID) {
  getFile(file: $file) {
    ...FileData
  }
}
    ${FileDataFragmentDoc}` as unknown as DocumentNode<GetFileQuery, GetFileQueryVariables>;
export const SetFileDocument = gql`
    mutation SetFile($folder: ID, $duration: Int, $base64: String, $category: String, $name: String!, $code: String!, $type: String!, $size: Float!, $project: ID, $task: ID, $privat: ID, $freelancer: ID, $location: String!) {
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
    ...FileData
  }
}
    ${FileDataFragmentDoc}` as unknown as DocumentNode<SetFileMutation, SetFileMutationVariables>;
export const EdiFileDocument = gql`
    mutation EdiFile($file: ID!, $shared: Boolean, $folder: ID, $name: String, $project: ID) {
  ediFile(
    file: $file
    shared: $shared
    folder: $folder
    name: $name
    project: $project
  ) {
    ...FileData
  }
}
    ${FileDataFragmentDoc}` as unknown as DocumentNode<EdiFileMutation, EdiFileMutationVariables>;
export const DelFileMutationDocument = gql`
    mutation DelFileMutation($file: ID!) {
  delFile(file: $file) {
    id
  }
}
    ` as unknown as DocumentNode<DelFileMutationMutation, DelFileMutationMutationVariables>;
export const SubFileDocument = gql`
    subscription SubFile($team: ID!) {
  subFile(team: $team) {
    ...FileData
  }
}
    ${FileDataFragmentDoc}` as unknown as DocumentNode<SubFileSubscription, SubFileSubscriptionVariables>;
export const GetFoldersDocument = gql`
    query GetFolders($type: String, $project: ID, $folder: ID) {
  getFolders(type: $type, project: $project, folder: $folder) {
    ...FolderData
  }
}
    ${FolderDataFragmentDoc}` as unknown as DocumentNode<GetFoldersQuery, GetFoldersQueryVariables>;
export const GetFolderDocument = gql`
    query GetFolder($folder: ID) {
  getFolder(folder: $folder) {
    ...FolderData
  }
}
    ${FolderDataFragmentDoc}` as unknown as DocumentNode<GetFolderQuery, GetFolderQueryVariables>;
export const SetFolderDocument = gql`
    mutation SetFolder($name: String!, $project: ID!, $task: ID, $level: Int, $folder: ID, $type: String) {
  setFolder(
    name: $name
    project: $project
    task: $task
    level: $level
    folder: $folder
    type: $type
  ) {
    ...FolderData
  }
}
    ${FolderDataFragmentDoc}` as unknown as DocumentNode<SetFolderMutation, SetFolderMutationVariables>;
export const EdiFolderDocument = gql`
    mutation EdiFolder($name: String!, $folder: ID) {
  ediFolder(name: $name, folder: $folder) {
    ...FolderData
  }
}
    ${FolderDataFragmentDoc}` as unknown as DocumentNode<EdiFolderMutation, EdiFolderMutationVariables>;
export const DelFolderDocument = gql`
    mutation DelFolder($folder: ID!) {
  delFolder(folder: $folder) {
    id
  }
}
    ` as unknown as DocumentNode<DelFolderMutation, DelFolderMutationVariables>;
export const SubFolderDocument = gql`
    subscription SubFolder($team: ID!) {
  subFolder(team: $team) {
    ...FolderData
  }
}
    ${FolderDataFragmentDoc}` as unknown as DocumentNode<SubFolderSubscription, SubFolderSubscriptionVariables>;
export const GetGithubInstallationsDocument = gql`
    query GetGithubInstallations {
  getGithubInstallations {
    id
    accountLogin
    targetType
    syncPrStatus
    autoLinkByTaskId
    createTasksFromIssues
    issuesProjectId
    repositories {
      id
      fullName
      htmlUrl
      project {
        id
        name
      }
    }
  }
}
    ` as unknown as DocumentNode<GetGithubInstallationsQuery, GetGithubInstallationsQueryVariables>;
export const UpdateGithubInstallationSettingsDocument = gql`
    mutation UpdateGithubInstallationSettings($installationId: Int!, $syncPrStatus: Boolean, $autoLinkByTaskId: Boolean, $createTasksFromIssues: Boolean, $issuesProjectId: ID) {
  updateGithubInstallationSettings(
    installationId: $installationId
    syncPrStatus: $syncPrStatus
    autoLinkByTaskId: $autoLinkByTaskId
    createTasksFromIssues: $createTasksFromIssues
    issuesProjectId: $issuesProjectId
  ) {
    id
    syncPrStatus
    autoLinkByTaskId
    createTasksFromIssues
    issuesProjectId
  }
}
    ` as unknown as DocumentNode<UpdateGithubInstallationSettingsMutation, UpdateGithubInstallationSettingsMutationVariables>;
export const DisconnectGithubInstallationDocument = gql`
    mutation DisconnectGithubInstallation($installationId: Int!) {
  disconnectGithubInstallation(installationId: $installationId) {
    id
  }
}
    ` as unknown as DocumentNode<DisconnectGithubInstallationMutation, DisconnectGithubInstallationMutationVariables>;
export const SubGithubInstallationDocument = gql`
    subscription SubGithubInstallation {
  subGithubInstallation {
    id
    installationId
    accountLogin
    accountId
    targetType
    syncPrStatus
    autoLinkByTaskId
    createTasksFromIssues
    issuesProjectId
    repositories {
      id
      fullName
      htmlUrl
      project {
        id
        name
      }
    }
    createdAt
    updatedAt
  }
}
    ` as unknown as DocumentNode<SubGithubInstallationSubscription, SubGithubInstallationSubscriptionVariables>;
export const GetInvitedDocument = gql`
    query GetInvited($meetingroom: ID!) {
  getInvited(meetingroom: $meetingroom) {
    id
    name
    state
    createdAt
  }
}
    ` as unknown as DocumentNode<GetInvitedQuery, GetInvitedQueryVariables>;
export const SetInvitedDocument = gql`
    mutation SetInvited($meetingroom: ID!, $name: String!) {
  setInvited(meetingroom: $meetingroom, name: $name) {
    id
    name
    state
    createdAt
  }
}
    ` as unknown as DocumentNode<SetInvitedMutation, SetInvitedMutationVariables>;
export const EdiInvitedDocument = gql`
    mutation EdiInvited($id: ID!, $state: String!) {
  ediInvited(id: $id, state: $state) {
    id
    name
    state
    createdAt
  }
}
    ` as unknown as DocumentNode<EdiInvitedMutation, EdiInvitedMutationVariables>;
export const SubInvitedDocument = gql`
    subscription SubInvited($meetingroom: ID!) {
  subInvited(meetingroom: $meetingroom) {
    id
    name
    state
    createdAt
  }
}
    ` as unknown as DocumentNode<SubInvitedSubscription, SubInvitedSubscriptionVariables>;
export const GetPrivatsDocument = gql`
    query GetPrivats {
  getPrivats {
    ...PrivatsData
  }
}
    ${PrivatsDataFragmentDoc}` as unknown as DocumentNode<GetPrivatsQuery, GetPrivatsQueryVariables>;
export const SubPrivatDocument = gql`
    subscription SubPrivat {
  subPrivat {
    ...PrivatsData
  }
}
    ${PrivatsDataFragmentDoc}` as unknown as DocumentNode<SubPrivatSubscription, SubPrivatSubscriptionVariables>;
export const GetMeetingroomsDocument = gql`
    query GetMeetingrooms {
  getMeetingrooms {
    ...MeetingroomData
  }
}
    ${MeetingroomDataFragmentDoc}` as unknown as DocumentNode<GetMeetingroomsQuery, GetMeetingroomsQueryVariables>;
export const InitiateMeetingroomDocument = gql`
    mutation InitiateMeetingroom($id: ID!, $project: ID!) {
  initiateMeetingroom(id: $id, project: $project) {
    ...MeetingroomData
  }
}
    ${MeetingroomDataFragmentDoc}` as unknown as DocumentNode<InitiateMeetingroomMutation, InitiateMeetingroomMutationVariables>;
export const GetMessagesDocument = gql`
    query GetMessages($project: ID, $invitation: ID, $meetingroom: ID, $task: ID, $privat: ID, $first: Int) {
  getMessages(
    project: $project
    invitation: $invitation
    meetingroom: $meetingroom
    task: $task
    privat: $privat
    first: $first
  ) {
    ...MessageData
  }
}
    ${MessageDataFragmentDoc}` as unknown as DocumentNode<GetMessagesQuery, GetMessagesQueryVariables>;
export const SetMessageDocument = gql`
    mutation SetMessage($id: ID, $body: String, $project: ID, $meetingroom: ID, $privat: ID, $task: ID, $type: String, $file: ID, $entities: [EntityInput], $parentId: ID) {
  setMessage(
    id: $id
    body: $body
    project: $project
    meetingroom: $meetingroom
    privat: $privat
    task: $task
    type: $type
    file: $file
    entities: $entities
    parentId: $parentId
  ) {
    ...MessageData
  }
}
    ${MessageDataFragmentDoc}` as unknown as DocumentNode<SetMessageMutation, SetMessageMutationVariables>;
export const EdiMessageDocument = gql`
    mutation EdiMessage($id: ID!, $body: String) {
  ediMessage(id: $id, body: $body) {
    ...MessageData
  }
}
    ${MessageDataFragmentDoc}` as unknown as DocumentNode<EdiMessageMutation, EdiMessageMutationVariables>;
export const DelMessageDocument = gql`
    mutation DelMessage($id: ID!) {
  delMessage(id: $id) {
    ...MessageData
  }
}
    ${MessageDataFragmentDoc}` as unknown as DocumentNode<DelMessageMutation, DelMessageMutationVariables>;
export const SubMessageDocument = gql`
    subscription SubMessage {
  subMessage {
    ...MessageData
  }
}
    ${MessageDataFragmentDoc}` as unknown as DocumentNode<SubMessageSubscription, SubMessageSubscriptionVariables>;
export const SetReactionDocument = gql`
    mutation SetReaction($messageId: ID!, $emoji: String!) {
  setReaction(messageId: $messageId, emoji: $emoji) {
    id
    emoji
    user {
      id
      firstname
      lastname
      profileImg
    }
  }
}
    ` as unknown as DocumentNode<SetReactionMutation, SetReactionMutationVariables>;
export const DelReactionDocument = gql`
    mutation DelReaction($id: ID!) {
  delReaction(id: $id) {
    id
  }
}
    ` as unknown as DocumentNode<DelReactionMutation, DelReactionMutationVariables>;
export const SubReactionDocument = gql`
    subscription SubReaction {
  subReaction {
    ...ReactionData
  }
}
    ${ReactionDataFragmentDoc}` as unknown as DocumentNode<SubReactionSubscription, SubReactionSubscriptionVariables>;
export const LastViewedDocument = gql`
    mutation LastViewed($project: ID, $privat: ID, $task: ID, $meetingroom: ID) {
  lastViewed(
    project: $project
    privat: $privat
    task: $task
    meetingroom: $meetingroom
  )
}
    ` as unknown as DocumentNode<LastViewedMutation, LastViewedMutationVariables>;
export const GetNotificationsDocument = gql`
    query GetNotifications($project: ID, $first: Int, $after: Int) {
  getNotifications(project: $project, first: $first, after: $after) {
    ...NotificationData
  }
}
    ${NotificationDataFragmentDoc}` as unknown as DocumentNode<GetNotificationsQuery, GetNotificationsQueryVariables>;
export const ReadNotificationsDocument = gql`
    mutation ReadNotifications {
  readNotifications
}
    ` as unknown as DocumentNode<ReadNotificationsMutation, ReadNotificationsMutationVariables>;
export const MarkNotificationDocument = gql`
    mutation MarkNotification($notification: ID) {
  markNotification(notification: $notification) {
    ...NotificationData
  }
}
    ${NotificationDataFragmentDoc}` as unknown as DocumentNode<MarkNotificationMutation, MarkNotificationMutationVariables>;
export const SubNotificationDocument = gql`
    subscription SubNotification {
  subNotification {
    ...NotificationData
  }
}
    ${NotificationDataFragmentDoc}` as unknown as DocumentNode<SubNotificationSubscription, SubNotificationSubscriptionVariables>;
export const GetProjectsDocument = gql`
    query GetProjects {
  getProjects {
    ...ProjectData
  }
}
    ${ProjectDataFragmentDoc}` as unknown as DocumentNode<GetProjectsQuery, GetProjectsQueryVariables>;
export const SetProjectDocument = gql`
    mutation SetProject($name: String!, $description: String, $users: [ID!], $newusers: [Employee], $logo: String, $color: String, $type: String) {
  setProject(
    name: $name
    description: $description
    users: $users
    newusers: $newusers
    logo: $logo
    color: $color
    type: $type
  ) {
    ...ProjectData
  }
}
    ${ProjectDataFragmentDoc}` as unknown as DocumentNode<SetProjectMutation, SetProjectMutationVariables>;
export const EdiProjectDocument = gql`
    mutation EdiProject($id: ID!, $name: String, $description: String, $logo: String, $newusers: [Employee], $users: [ID], $type: String) {
  ediProject(
    id: $id
    name: $name
    description: $description
    logo: $logo
    newusers: $newusers
    users: $users
    type: $type
  ) {
    ...ProjectData
  }
}
    ${ProjectDataFragmentDoc}` as unknown as DocumentNode<EdiProjectMutation, EdiProjectMutationVariables>;
export const DelProjectDocument = gql`
    mutation DelProject($project: ID!) {
  delProject(project: $project) {
    id
  }
}
    ` as unknown as DocumentNode<DelProjectMutation, DelProjectMutationVariables>;
export const UpdateSpacePositionDocument = gql`
    mutation UpdateSpacePosition($project: ID!, $position: Float!) {
  updateSpacePosition(project: $project, position: $position)
}
    ` as unknown as DocumentNode<UpdateSpacePositionMutation, UpdateSpacePositionMutationVariables>;
export const SubProjectDocument = gql`
    subscription SubProject {
  subProject {
    ...ProjectData
  }
}
    ${ProjectDataFragmentDoc}` as unknown as DocumentNode<SubProjectSubscription, SubProjectSubscriptionVariables>;
export const GetSearchDocument = gql`
    query GetSearch($text: String, $filter: String, $startdate: DateTime, $enddate: DateTime, $space: ID) {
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
    ` as unknown as DocumentNode<GetSearchQuery, GetSearchQueryVariables>;
export const StartSpeechSessionDocument = gql`
    mutation StartSpeechSession($sessionId: ID!) {
  startSpeechSession(sessionId: $sessionId) {
    sessionId
  }
}
    ` as unknown as DocumentNode<StartSpeechSessionMutation, StartSpeechSessionMutationVariables>;
export const SendAudioChunkDocument = gql`
    mutation SendAudioChunk($sessionId: ID!, $chunk: String!) {
  sendAudioChunk(sessionId: $sessionId, chunk: $chunk)
}
    ` as unknown as DocumentNode<SendAudioChunkMutation, SendAudioChunkMutationVariables>;
export const EndSpeechSessionDocument = gql`
    mutation EndSpeechSession($sessionId: ID!) {
  endSpeechSession(sessionId: $sessionId) {
    finalTranscript
  }
}
    ` as unknown as DocumentNode<EndSpeechSessionMutation, EndSpeechSessionMutationVariables>;
export const SpeechTranscriptionDocument = gql`
    subscription SpeechTranscription($sessionId: ID!) {
  speechTranscription(sessionId: $sessionId) {
    text
    isFinal
  }
}
    ` as unknown as DocumentNode<SpeechTranscriptionSubscription, SpeechTranscriptionSubscriptionVariables>;
export const GetStatesProjectDocument = gql`
    query GetStatesProject($project: ID) {
  getStatesProject(project: $project) {
    id
    position
    icon
    value
  }
}
    ` as unknown as DocumentNode<GetStatesProjectQuery, GetStatesProjectQueryVariables>;
export const CreateStateDocument = gql`
    mutation CreateState($value: String, $position: Int, $project: ID) {
  createState(value: $value, position: $position, project: $project) {
    id
    value
    position
    icon
  }
}
    ` as unknown as DocumentNode<CreateStateMutation, CreateStateMutationVariables>;
export const UpdateStateDocument = gql`
    mutation UpdateState($state: ID!, $position: Int, $icon: Int, $value: String) {
  updateState(state: $state, position: $position, icon: $icon, value: $value) {
    id
    value
    position
    icon
  }
}
    ` as unknown as DocumentNode<UpdateStateMutation, UpdateStateMutationVariables>;
export const UpdateStatesDocument = gql`
    mutation UpdateStates($ids: [ID], $positions: [Int]) {
  updateStates(ids: $ids, positions: $positions)
}
    ` as unknown as DocumentNode<UpdateStatesMutation, UpdateStatesMutationVariables>;
export const DeleteStateDocument = gql`
    mutation DeleteState($state: ID!) {
  deleteState(state: $state) {
    id
    value
    position
    icon
  }
}
    ` as unknown as DocumentNode<DeleteStateMutation, DeleteStateMutationVariables>;
export const GetTagsDocument = gql`
    query GetTags($project: ID) {
  getTags(project: $project) {
    ...TagData
  }
}
    ${TagDataFragmentDoc}` as unknown as DocumentNode<GetTagsQuery, GetTagsQueryVariables>;
export const SetTagDocument = gql`
    mutation SetTag($name: String!, $project: ID!, $isSprint: Boolean, $color: String) {
  setTag(name: $name, project: $project, isSprint: $isSprint, color: $color) {
    ...TagData
  }
}
    ${TagDataFragmentDoc}` as unknown as DocumentNode<SetTagMutation, SetTagMutationVariables>;
export const EdiTagDocument = gql`
    mutation EdiTag($id: ID!, $name: String, $isSprint: Boolean, $color: String, $tasks: [ID]) {
  ediTag(id: $id, name: $name, isSprint: $isSprint, color: $color, tasks: $tasks) {
    ...TagData
  }
}
    ${TagDataFragmentDoc}` as unknown as DocumentNode<EdiTagMutation, EdiTagMutationVariables>;
export const delTagDocument = gql`
    mutation delTag($id: ID!) {
  delTag(id: $id) {
    ...TagData
  }
}
    ${TagDataFragmentDoc}` as unknown as DocumentNode<delTagMutation, delTagMutationVariables>;
export const GetTasksDocument = gql`
    query GetTasks($project: ID) {
  getTasks(project: $project) {
    ...TaskData
  }
}
    ${TaskDataFragmentDoc}` as unknown as DocumentNode<GetTasksQuery, GetTasksQueryVariables>;
export const GetTaskDocument = gql`
    query GetTask($id: ID!) {
  getTask(id: $id) {
    ...TaskData
  }
}
    ${TaskDataFragmentDoc}` as unknown as DocumentNode<GetTaskQuery, GetTaskQueryVariables>;
export const SetTaskDocument = gql`
    mutation SetTask($id: ID, $stateProject: ID, $name: String!, $yjsState: Uint8Array, $project: ID, $color: String, $sprint: ID, $users: [ID!], $logo: String, $cover: String, $length: LengthInput, $files: [ID], $deadline: DateTime, $priority: Int, $tags: [ID], $parentTask: ID, $positionSection: Float, $positionAsignee: Float, $positionDuedate: Float, $recurrentFrequency: String, $recurrentAmount: Int) {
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
    ...TaskData
  }
}
    ${TaskDataFragmentDoc}` as unknown as DocumentNode<SetTaskMutation, SetTaskMutationVariables>;
export const EdiTaskDocument = gql`
    mutation EdiTask($id: ID!, $stateProject: ID, $name: String, $color: String, $project: ID, $newproject: ID, $users: [ID], $logo: String, $cover: String, $length: LengthInput, $deadline: DateTime, $priority: Int, $positionSection: Float, $positionAsignee: Float, $positionDuedate: Float, $files: [ID], $tags: [ID], $sprint: ID, $parentTask: ID, $recurrentFrequency: String, $recurrentAmount: Int) {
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
    ...TaskData
  }
}
    ${TaskDataFragmentDoc}` as unknown as DocumentNode<EdiTaskMutation, EdiTaskMutationVariables>;
export const DelTaskDocument = gql`
    mutation DelTask($task: ID!, $delSubtasks: Boolean) {
  delTask(task: $task, delSubtasks: $delSubtasks) {
    id
    parentTask {
      id
    }
  }
}
    ` as unknown as DocumentNode<DelTaskMutation, DelTaskMutationVariables>;
export const DuplicateTaskDocument = gql`
    mutation DuplicateTask($id: ID, $task: ID!) {
  duplicateTask(id: $id, task: $task) {
    ...TaskData
  }
}
    ${TaskDataFragmentDoc}` as unknown as DocumentNode<DuplicateTaskMutation, DuplicateTaskMutationVariables>;
export const FollowTaskDocument = gql`
    mutation FollowTask($task: ID!) {
  followTask(task: $task) {
    ...TaskData
  }
}
    ${TaskDataFragmentDoc}` as unknown as DocumentNode<FollowTaskMutation, FollowTaskMutationVariables>;
export const UnfollowTaskDocument = gql`
    mutation UnfollowTask($task: ID!) {
  unfollowTask(task: $task) {
    ...TaskData
  }
}
    ${TaskDataFragmentDoc}` as unknown as DocumentNode<UnfollowTaskMutation, UnfollowTaskMutationVariables>;
export const UpdateSubtaskPositionDocument = gql`
    mutation UpdateSubtaskPosition($task: ID!, $position: Float!) {
  updateSubtaskPosition(task: $task, position: $position)
}
    ` as unknown as DocumentNode<UpdateSubtaskPositionMutation, UpdateSubtaskPositionMutationVariables>;
export const AddTimeEntryDocument = gql`
    mutation AddTimeEntry($task: ID!, $duration: Int!, $description: String, $startTime: DateTime!, $id: ID!) {
  addTimeEntry(
    task: $task
    duration: $duration
    description: $description
    startTime: $startTime
    id: $id
  ) {
    ...TrackingTimeData
  }
}
    ${TrackingTimeDataFragmentDoc}` as unknown as DocumentNode<AddTimeEntryMutation, AddTimeEntryMutationVariables>;
export const RemoveTimeEntryDocument = gql`
    mutation RemoveTimeEntry($id: ID!) {
  removeTimeEntry(id: $id) {
    id
  }
}
    ` as unknown as DocumentNode<RemoveTimeEntryMutation, RemoveTimeEntryMutationVariables>;
export const LinkGithubPRDocument = gql`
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
    ` as unknown as DocumentNode<LinkGithubPRMutation, LinkGithubPRMutationVariables>;
export const SubTaskDocument = gql`
    subscription SubTask($team: ID!) {
  subTask(team: $team) {
    ...TaskData
  }
}
    ${TaskDataFragmentDoc}` as unknown as DocumentNode<SubTaskSubscription, SubTaskSubscriptionVariables>;
export const GetReportDocument = gql`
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
    ` as unknown as DocumentNode<GetReportQuery, GetReportQueryVariables>;
export const SuggestPicsDocument = gql`
    query SuggestPics($name: String!, $value: Int) {
  suggestPics(name: $name, value: $value) {
    img
    name
  }
}
    ` as unknown as DocumentNode<SuggestPicsQuery, SuggestPicsQueryVariables>;
export const GetTeamDocument = gql`
    query GetTeam {
  getTeam {
    ...TeamData
  }
}
    ${TeamDataFragmentDoc}` as unknown as DocumentNode<GetTeamQuery, GetTeamQueryVariables>;
export const GetTeamsDocument = gql`
    query GetTeams {
  getTeams {
    ...TeamData
  }
}
    ${TeamDataFragmentDoc}` as unknown as DocumentNode<GetTeamsQuery, GetTeamsQueryVariables>;
export const SetTeamDocument = gql`
    mutation SetTeam($name: String, $logo: String) {
  setTeam(name: $name, logo: $logo) {
    ...TeamData
  }
}
    ${TeamDataFragmentDoc}` as unknown as DocumentNode<SetTeamMutation, SetTeamMutationVariables>;
export const UpdateTeamDocument = gql`
    mutation UpdateTeam($team: ID!, $logo: String, $url: String, $user: ID, $kick: ID, $name: String, $type: String, $ambientAnswers: Boolean, $brainMention: Boolean, $reportsAi: Boolean) {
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
    ...TeamData
  }
}
    ${TeamDataFragmentDoc}` as unknown as DocumentNode<UpdateTeamMutation, UpdateTeamMutationVariables>;
export const AddUserTeamDocument = gql`
    mutation AddUserTeam($text: String, $email: String, $id: ID, $type: String) {
  addUserTeam(text: $text, email: $email, id: $id, type: $type) {
    ...TeamData
  }
}
    ${TeamDataFragmentDoc}` as unknown as DocumentNode<AddUserTeamMutation, AddUserTeamMutationVariables>;
export const RemoveUserTeamDocument = gql`
    mutation RemoveUserTeam($user: ID!, $team: ID!) {
  removeUserTeam(user: $user, team: $team) {
    ...TeamData
  }
}
    ${TeamDataFragmentDoc}` as unknown as DocumentNode<RemoveUserTeamMutation, RemoveUserTeamMutationVariables>;
export const LeaveTeamDocument = gql`
    mutation LeaveTeam($team: ID!) {
  leaveTeam(team: $team) {
    ...TeamData
  }
}
    ${TeamDataFragmentDoc}` as unknown as DocumentNode<LeaveTeamMutation, LeaveTeamMutationVariables>;
export const SubTeamDocument = gql`
    subscription SubTeam($user: ID!) {
  subTeam(user: $user) {
    ...TeamData
  }
}
    ${TeamDataFragmentDoc}` as unknown as DocumentNode<SubTeamSubscription, SubTeamSubscriptionVariables>;
export const GetTeamDataDocument = gql`
    query GetTeamData($file: ID, $doc: ID, $meetingroom: ID) {
  getTeamData(file: $file, doc: $doc, meetingroom: $meetingroom) {
    logo
    name
  }
}
    ` as unknown as DocumentNode<GetTeamDataQuery, GetTeamDataQueryVariables>;