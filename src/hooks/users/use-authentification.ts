import { CombinedGraphQLErrors, type ErrorLike } from "@apollo/client";
import { useApolloClient } from "@apollo/client/react";
import { useRef, useState, type Dispatch, type SetStateAction } from "react";
import { useTranslation } from "react-i18next";
import { useLocation, useNavigate, useParams } from "react-router";
import { dispatchToast } from "~/tindral";
import { forgetLinkParams } from "../../components/Auth/use-link-params";
import { EventNames, sendAuthEvent, track } from "../../utils/analytics";
import {
  afterSignIn,
  carriedAfterLink,
  teamHome,
  type Destination,
} from "../../utils/helpers/auth/after-sign-in";
import {
  availabilityError,
  cleanEmail,
  EMAIL_MESSAGES,
  localEmailError,
} from "../../utils/helpers/auth/email-availability";
import { splitFullName } from "../../utils/helpers/auth/full-name";
import {
  buildOAuthState,
  oauthStartAddress,
  queryParamsObject,
  type OAuthProvider,
} from "../../utils/helpers/auth/oauth-state";
import { loadPage } from "../../utils/helpers/auth/page-load";
import { parsePromotion } from "../../utils/helpers/auth/promotion";
import { signInError, type RefusedSignIn } from "../../utils/helpers/auth/sign-in-error";
import { validateEmail } from "../../utils/helpers/auth/validate-email";
import { carriedQuery } from "../../utils/helpers/team-address";
import { detectPlatform, isMobile } from "../../utils/helpers/platform";
import { PAGE_SHOWS_ERRORS } from "../../utils/startup/apollo/error-decisions";
import { readServerConfig } from "../../utils/startup/config/servers";
import {
  CHECK_EMAIL_MUTATION,
  EDI_USER_BASIC,
  FORGOT_PASSWORD,
  LOGIN,
  RESEND_EMAIL,
  SET_USER_BASIC,
  UPDATE_PASSWORD,
  VERIFY_ACCOUNT,
} from "../../js/queries/accounts";

/** The message shown under each field; `confirm` also carries form-level errors. */
export interface AuthErrors {
  email: string | null;
  password: string | null;
  fullname: string | null;
  confirm: string | null;
}

export const NO_AUTH_ERRORS: AuthErrors = {
  email: null,
  password: null,
  fullname: null,
  confirm: null,
};

export type VerificationResult = { ok: true } | { ok: false; errorText: string };

/** Everything the sign-in, sign-up, verification and password pages do with the service. */
export interface Authentification {
  loading: boolean;
  error: AuthErrors;
  setError: Dispatch<SetStateAction<AuthErrors>>;
  signIn: (email: string, password: string) => Promise<void>;
  /**
   * The address of a sign-in refused only because the address is not confirmed yet, while the
   * page offers to mail the confirmation again; `null` otherwise.
   */
  unconfirmedEmail: string | null;
  /** `inviteToken`: the token of the invitation's mailed link, for an invitation-made account. */
  signUp: (
    email: string,
    password: string,
    fullname: string,
    inviteToken?: string | null,
  ) => Promise<void>;
  handleGoogleSignIn: () => void;
  handleAppleSignIn: () => void;
  /** The availability check; resolves to the message it showed, or `null`. */
  verifyEmail: (typed: string) => Promise<string | null>;
  checkingEmail: boolean;
  /** Resolves to whether the reset mail was sent. */
  handleRecoveryEmail: (email: string) => Promise<boolean>;
  /** Resolves to whether the password was changed. */
  handleUpdatePassword: (email: string, token: string, password: string) => Promise<boolean>;
  handleVerifyAccount: (email: string, token: string) => Promise<VerificationResult>;
  /** Resolves to whether the service sent the mail again. */
  handleResendEmail: (email: string) => Promise<boolean>;
}

// Service errors come back as values; only Login may use the cache.
const SEND = { errorPolicy: "all", fetchPolicy: "no-cache" } as const;
// The same, for operations whose page shows the service's message itself: no toast repeats it.
const SEND_SHOWN = { ...SEND, context: PAGE_SHOWS_ERRORS } as const;

/** The first service message of a failed operation. */
function firstMessage(error: ErrorLike): string {
  if (CombinedGraphQLErrors.is(error)) return error.errors[0]?.message ?? error.message;
  return error.message;
}

/** The first service error of a failed operation, with its code. */
function firstError(error: ErrorLike): RefusedSignIn {
  if (CombinedGraphQLErrors.is(error)) {
    const [first] = error.errors;
    return { message: first?.message ?? error.message, code: first?.extensions?.code };
  }
  return { message: error.message };
}

/** The route names "undefined" when an invitation link has no inviter. */
function routeValue(value: string | undefined): string | undefined {
  return value && value !== "undefined" ? value : undefined;
}

export function useAuthentification(): Authentification {
  const client = useApolloClient();
  const { t } = useTranslation();
  const navigate = useNavigate();
  const { search, pathname } = useLocation();
  const params = useParams<{ project?: string; invited?: string; user?: string }>();
  const project = params.project === "overview" ? undefined : routeValue(params.project);
  const invited = routeValue(params.invited);
  const existingUserId = routeValue(params.user);

  const [loading, setLoading] = useState(false);
  const [checkingEmail, setCheckingEmail] = useState(false);
  const [error, setError] = useState<AuthErrors>(NO_AUTH_ERRORS);
  const [unconfirmedEmail, setUnconfirmedEmail] = useState<string | null>(null);
  const signUpRunning = useRef(false);

  const go = (destination: Destination) => {
    if (destination.kind === "load") loadPage(destination.address);
    else navigate(destination.to);
  };

  const signIn = async (email: string, password: string) => {
    track(EventNames.AUTH_LOGIN_ATTEMPTED, { email });
    const emailKey =
      email === "" ? EMAIL_MESSAGES.empty : validateEmail(email) ? null : EMAIL_MESSAGES.invalid;
    const passwordKey = password === "" ? "auth.errors.password_empty" : null;
    if (emailKey || passwordKey) {
      setError((current) => ({
        ...current,
        email: emailKey && t(emailKey),
        password: passwordKey && t(passwordKey),
      }));
      return;
    }
    setError(NO_AUTH_ERRORS);
    setUnconfirmedEmail(null);
    setLoading(true);
    let leaving = false;
    try {
      const { data, error: failure } = await client.mutate({
        mutation: LOGIN,
        variables: { email, password, project },
        errorPolicy: "all",
        // Every refusal is shown on the page.
        context: PAGE_SHOWS_ERRORS,
      });
      if (failure) {
        const refusal = signInError(firstError(failure));
        if (refusal.kind === "unconfirmed") setUnconfirmedEmail(email);
        else {
          const text = refusal.kind === "field" ? t(refusal.message) : refusal.text;
          setError({ ...NO_AUTH_ERRORS, [refusal.field]: text });
        }
        return;
      }
      const token = data?.login?.token;
      if (token) {
        leaving = true;
        go(
          afterSignIn({
            mobile: isMobile(),
            token,
            email,
            teamUrl: data?.login?.user?.team?.url,
            search,
          }),
        );
      }
    } catch (thrown) {
      console.error("Sign in error:", thrown);
      setError({ ...NO_AUTH_ERRORS, password: t("auth.errors.unexpected") });
    } finally {
      // A page that is being left keeps its busy state until it goes.
      if (!leaving) setLoading(false);
    }
  };

  const verifyEmail = async (typed: string): Promise<string | null> => {
    setError((current) => ({ ...current, email: null }));
    const email = cleanEmail(typed);
    let key = localEmailError(email);
    if (key === null) {
      setCheckingEmail(true);
      try {
        const { data, error: failure } = await client.query({
          query: CHECK_EMAIL_MUTATION,
          variables: { email },
          ...SEND_SHOWN,
        });
        key = failure ? EMAIL_MESSAGES.checkFailed : availabilityError(data?.checkEmail);
      } catch {
        key = EMAIL_MESSAGES.checkFailed;
      } finally {
        setCheckingEmail(false);
      }
    }
    const message = key && t(key);
    setError((current) => ({ ...current, email: message }));
    return message;
  };

  const signUp = async (
    email: string,
    password: string,
    fullname: string,
    inviteToken?: string | null,
  ) => {
    track(EventNames.AUTH_SIGNUP_STARTED, { email });
    const emailMessage = existingUserId ? null : await verifyEmail(email);
    const passwordMessage = password === "" ? t("auth.errors.password_empty") : null;
    const fullnameMessage = fullname.trim() === "" ? t("auth.errors.fullname_empty") : null;
    if (emailMessage || passwordMessage || fullnameMessage) {
      setError((current) => ({
        ...current,
        password: passwordMessage,
        fullname: fullnameMessage,
      }));
      return;
    }
    setError(NO_AUTH_ERRORS);
    if (signUpRunning.current) {
      dispatchToast({
        variant: "info",
        title: t("auth.signup.processing_title"),
        description: t("auth.signup.processing_description"),
      });
      return;
    }
    signUpRunning.current = true;
    setLoading(true);
    let leaving = false;
    const names = splitFullName(fullname);
    const formError = (failure: ErrorLike | undefined) =>
      setError({
        ...NO_AUTH_ERRORS,
        confirm: (failure && firstMessage(failure)) || t("auth.errors.create_account"),
      });
    try {
      if (existingUserId) {
        const { data, error: failure } = await client.mutate({
          mutation: EDI_USER_BASIC,
          variables: { id: existingUserId, ...names, email, password, token: inviteToken },
          ...SEND_SHOWN,
        });
        const userId = data?.ediUserBasic?.user?.id;
        if (failure || !userId) {
          console.error("[useAuthentification] Completing the invited account failed:", failure);
          formError(failure);
          return;
        }
        reportSignUp(userId, email);
        forgetLinkParams(pathname);
        leaving = true;
        // The answer names no team, so the address is the shared "app" one.
        loadPage(teamHome(undefined, search));
        return;
      }
      const { data, error: failure } = await client.mutate({
        mutation: SET_USER_BASIC,
        variables: {
          ...names,
          // The address as the availability check saw it.
          email: cleanEmail(email),
          password,
          project,
          invited,
          promotion: parsePromotion(search),
        },
        ...SEND_SHOWN,
      });
      const userId = data?.setUserBasic?.user?.id;
      if (failure || !userId) {
        formError(failure);
        return;
      }
      reportSignUp(userId, email);
      navigate(`/signup/finish${carriedQuery(search)}`);
    } catch (thrown) {
      console.error("Sign up error:", thrown);
      setError({ ...NO_AUTH_ERRORS, confirm: t("auth.errors.unexpected") });
    } finally {
      signUpRunning.current = false;
      if (!leaving) setLoading(false);
    }
  };

  const startProviderSignIn = (provider: OAuthProvider) => {
    track(EventNames.AUTH_LOGIN_ATTEMPTED, { method: provider });
    const state = buildOAuthState({
      project,
      invited,
      updated: existingUserId,
      promotion: parsePromotion(search),
      redirectUri: `${window.location.origin}/redirect`,
      platform: detectPlatform(),
      queryParams: queryParamsObject(search),
    });
    loadPage(oauthStartAddress(readServerConfig().httpServer, provider, state));
  };

  const handleRecoveryEmail = async (email: string): Promise<boolean> => {
    track(EventNames.AUTH_PASSWORD_RESET_REQUESTED, { email });
    setLoading(true);
    try {
      const { data, error: failure } = await client.mutate({
        mutation: FORGOT_PASSWORD,
        variables: { email },
        ...SEND,
      });
      if (failure || !data) throw failure ?? new Error("no answer");
      return true;
    } catch (thrown) {
      console.error("[useAuthentification] Sending the recovery mail failed:", thrown);
      setError((current) => ({ ...current, email: t("auth.errors.recovery_email") }));
      return false;
    } finally {
      setLoading(false);
    }
  };

  const handleUpdatePassword = async (
    email: string,
    token: string,
    password: string,
  ): Promise<boolean> => {
    if (!email || !token || !password) {
      dispatchToast({
        variant: "error",
        title: t("auth.recover.wrong_url_title"),
        description: t("auth.recover.wrong_url_description"),
      });
      return false;
    }
    setLoading(true);
    try {
      const { data, error: failure } = await client.mutate({
        mutation: UPDATE_PASSWORD,
        variables: { email, token, password },
        ...SEND_SHOWN,
      });
      if (failure) {
        setError({
          ...NO_AUTH_ERRORS,
          confirm: firstMessage(failure) || t("auth.errors.update_password"),
        });
        return false;
      }
      if (!data?.updatePassword) {
        setError({ ...NO_AUTH_ERRORS, confirm: t("auth.errors.update_password_no_data") });
        return false;
      }
      track(EventNames.AUTH_PASSWORD_UPDATED, { email });
      loadPage(`${window.location.origin}/${carriedAfterLink(search)}`);
      return true;
    } catch (thrown) {
      console.error("[useAuthentification] Updating the password failed:", thrown);
      setError({ ...NO_AUTH_ERRORS, confirm: t("auth.errors.unexpected") });
      return false;
    } finally {
      setLoading(false);
    }
  };

  const handleVerifyAccount = async (email: string, token: string): Promise<VerificationResult> => {
    setLoading(true);
    try {
      const { data, error: failure } = await client.query({
        query: VERIFY_ACCOUNT,
        variables: { email, token },
        ...SEND_SHOWN,
      });
      if (failure) return { ok: false, errorText: firstMessage(failure) };
      const sessionToken = data?.verifyAccount?.token;
      if (!sessionToken) return { ok: false, errorText: t("auth.errors.verification_failed") };
      // The answer names no team: the shared "app" address, or this origin while developing.
      go(
        afterSignIn({
          mobile: isMobile(),
          token: sessionToken,
          email,
          teamUrl: undefined,
          search: carriedAfterLink(search),
        }),
      );
      return { ok: true };
    } catch (thrown) {
      return { ok: false, errorText: thrown instanceof Error ? thrown.message : String(thrown) };
    } finally {
      setLoading(false);
    }
  };

  const handleResendEmail = async (email: string): Promise<boolean> => {
    try {
      const { data } = await client.mutate({
        mutation: RESEND_EMAIL,
        variables: { email },
        ...SEND,
      });
      return data?.resendEmail === true;
    } catch (thrown) {
      console.error("[useAuthentification] Resending the verification mail failed:", thrown);
      return false;
    }
  };

  return {
    loading,
    error,
    setError,
    signIn,
    unconfirmedEmail,
    signUp,
    handleGoogleSignIn: () => startProviderSignIn("google"),
    handleAppleSignIn: () => startProviderSignIn("apple"),
    verifyEmail,
    checkingEmail,
    handleRecoveryEmail,
    handleUpdatePassword,
    handleVerifyAccount,
    handleResendEmail,
  };
}

/** The product event and the tag-manager conversion of a finished sign-up. */
function reportSignUp(userId: string, email: string) {
  track(EventNames.AUTH_SIGNUP_COMPLETED, { userId });
  void sendAuthEvent({
    eventAction: "userCreated",
    eventLabel: "email",
    user: { id: userId, email },
  });
}
