import { Suspense, type ComponentType } from "react";
import { Navigate, Route, Routes, useLocation } from "react-router";
import { LoadingScreen } from "../components/basics/LoadingScreen";
import { isSignedIn } from "../utils/helpers/cookies";
import { isMobile } from "../utils/helpers/platform";
import { lazyWithRetry } from "../utils/startup/lazy-with-retry";
import { guardRedirect, type RouteGuard } from "./guards";

const SignInPage = lazyWithRetry(() => import("./views/SignInPage"));
const ForgotPasswordPage = lazyWithRetry(() => import("./views/ForgotPasswordPage"));
const RecoverPasswordPage = lazyWithRetry(() => import("./views/RecoverPasswordPage"));
const SignupFinishPage = lazyWithRetry(() => import("./views/SignupFinishPage"));
const VerifyEmailPage = lazyWithRetry(() => import("./views/VerifyEmailPage"));
const RedirectPage = lazyWithRetry(() => import("./views/RedirectPage"));
const SignupInvitePage = lazyWithRetry(() => import("./views/SignupInvitePage"));
const SignupUserPage = lazyWithRetry(() => import("./views/SignupUserPage"));
const MeetingroomPage = lazyWithRetry(() => import("./views/MeetingroomPage"));
const ShareMediaPage = lazyWithRetry(() => import("./views/ShareMediaPage"));
const ShareDocPage = lazyWithRetry(() => import("./views/ShareDocPage"));
const DocEditorPage = lazyWithRetry(() => import("./views/DocEditorPage"));
const Dashboard = lazyWithRetry(() => import("../components/Dashboard/Dashboard"));

interface RouteEntry {
  paths: string[];
  guard: RouteGuard;
  view: ComponentType | null;
}

/** The route table, most specific first. */
export const ROUTES: RouteEntry[] = [
  { paths: ["/signin"], guard: "signedOutOrMobile", view: SignInPage },
  { paths: ["/signup/forgot"], guard: "signedOutOrMobile", view: ForgotPasswordPage },
  { paths: ["/signup/recover"], guard: "signedOutOrMobile", view: RecoverPasswordPage },
  { paths: ["/signup/finish"], guard: "signedOutOrMobile", view: SignupFinishPage },
  { paths: ["/signup/verify"], guard: "signedOutOrMobile", view: VerifyEmailPage },
  { paths: ["/redirect", "/mobile", "/mobile/*"], guard: "none", view: RedirectPage },
  { paths: ["/signup/invite/:project/:invited?"], guard: "none", view: SignupInvitePage },
  {
    paths: [
      "/signup/user/p/:project/:invited?",
      "/signup/user/u/:user",
      "/signup/user/i/:invited",
      "/signup/user/",
    ],
    guard: "none",
    view: SignupUserPage,
  },
  { paths: ["/meetingroom/:meetingroom"], guard: "none", view: MeetingroomPage },
  { paths: ["/share/media/:fileId"], guard: "none", view: ShareMediaPage },
  { paths: ["/share/doc/:docId"], guard: "none", view: ShareDocPage },
  { paths: ["/doceditor/:docId?"], guard: "none", view: DocEditorPage },
  { paths: ["/chats/:chatid?"], guard: "none", view: Dashboard },
  { paths: ["/:project/:category?/:id?/d/:id2"], guard: "none", view: Dashboard },
  { paths: ["/:project/:category?/:id?/:id2?"], guard: "signedIn", view: Dashboard },
  { paths: ["/"], guard: "home", view: null },
];

/** Evaluated at every render, so signing in or out counts from the next navigation. */
function Guarded({ guard, view: View }: Omit<RouteEntry, "paths">) {
  const { search } = useLocation();
  const redirect = guardRedirect(guard, { signedIn: isSignedIn(), mobile: isMobile() }, search);
  if (redirect !== null) return <Navigate to={redirect} replace />;
  return View ? <View /> : null;
}

export function AppRoutes() {
  return (
    <Suspense fallback={<LoadingScreen />}>
      <Routes>
        {ROUTES.flatMap(({ paths, guard, view }) =>
          paths.map((path) => (
            <Route key={path} path={path} element={<Guarded guard={guard} view={view} />} />
          )),
        )}
      </Routes>
    </Suspense>
  );
}
