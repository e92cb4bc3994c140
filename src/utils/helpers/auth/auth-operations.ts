// The account operations the sign-in pages send, with the shapes of their answers.
import type { TypedDocumentNode } from "@apollo/client";
import {
  CHECK_EMAIL_MUTATION,
  EDI_USER_BASIC,
  FORGOT_PASSWORD,
  GET_PROJECT_BASIC,
  GET_USER_BASIC,
  JOIN_PROJECT,
  LOGIN,
  RESEND_EMAIL,
  SET_USER_BASIC,
  UPDATE_PASSWORD,
  VERIFY_ACCOUNT,
} from "../../../js/queries/accounts";

interface SessionReply<TUser> {
  token: string | null;
  user: TUser | null;
}

export const LOGIN_OPERATION: TypedDocumentNode<
  { login: SessionReply<{ team: { url: string | null } | null }> | null },
  { email: string; password: string; project?: string }
> = LOGIN;

export const SET_USER_BASIC_OPERATION: TypedDocumentNode<
  {
    setUserBasic: SessionReply<{
      id: string;
      firstname: string | null;
      lastname: string | null;
      email: string;
    }> | null;
  },
  {
    firstname: string;
    lastname: string;
    email: string;
    password: string;
    project?: string;
    invited?: string;
    promotion?: number;
  }
> = SET_USER_BASIC;

export const EDI_USER_BASIC_OPERATION: TypedDocumentNode<
  { ediUserBasic: SessionReply<{ id: string }> | null },
  {
    id: string;
    firstname: string;
    lastname: string;
    email: string;
    password: string;
    token?: string | null;
  }
> = EDI_USER_BASIC;

export const VERIFY_ACCOUNT_OPERATION: TypedDocumentNode<
  { verifyAccount: SessionReply<{ id: string }> | null },
  { email: string; token: string }
> = VERIFY_ACCOUNT;

export const RESEND_EMAIL_OPERATION: TypedDocumentNode<
  { resendEmail: boolean | null },
  { email: string }
> = RESEND_EMAIL;

export const FORGOT_PASSWORD_OPERATION: TypedDocumentNode<
  { forgotPassword: boolean | null },
  { email: string }
> = FORGOT_PASSWORD;

export const UPDATE_PASSWORD_OPERATION: TypedDocumentNode<
  { updatePassword: SessionReply<{ id: string }> | null },
  { email: string; password: string; token: string }
> = UPDATE_PASSWORD;

export const CHECK_EMAIL_OPERATION: TypedDocumentNode<
  { checkEmail: string | null },
  { email: string }
> = CHECK_EMAIL_MUTATION;

export const GET_USER_BASIC_OPERATION: TypedDocumentNode<
  { getUserBasic: { id: string; email: string } | null },
  { id: string }
> = GET_USER_BASIC;

export const GET_PROJECT_BASIC_OPERATION: TypedDocumentNode<
  {
    getProjectBasic: {
      id: string;
      name: string;
      logo: string | null;
      color: string | null;
    } | null;
  },
  { id: string }
> = GET_PROJECT_BASIC;

export const JOIN_PROJECT_OPERATION: TypedDocumentNode<
  { joinProject: { id: string } | boolean | null },
  { project: string }
> = JOIN_PROJECT;
