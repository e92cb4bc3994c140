import { useMutation, useQuery } from "@apollo/client/react";
import { useEffect } from "react";

import { useDashboardStore } from "../../components/stores";
import { SET_IDBROWSER } from "../../js/queries/accounts";
import { GET_TEAM } from "../../js/queries/teams";
import type { User } from "../../js/types";
import { EventNames, sendAuthEvent, track, updateUser } from "../../utils/analytics";
import { applyLanguage } from "../../utils/i18n";
import { teamAddressMove } from "../../utils/helpers/team-navigation";
import { useCurrentUser } from "./use-current-user";

export interface InitializeUserEffects {
  /** The browser's push-messaging token, or null when the page has none. */
  readPushToken: () => Promise<string | null>;
  /** Loads another address as a new page. */
  loadPage: (address: string) => void;
}

// Push messaging is not set up on this page, so there is no token to register yet.
const noPushToken = async (): Promise<string | null> => null;

const DEFAULT_EFFECTS: InitializeUserEffects = {
  readPushToken: noPushToken,
  loadPage: (address) => window.location.assign(address),
};

// Page-wide rather than per component: React StrictMode runs effects twice, and the dashboard
// may mount again after a route change, but the user is first seen once per page.
let initializedThisPage = false;

/** Lets the next mount initialize again; for tests, which share one module between cases. */
export function resetInitializeUserGuard(): void {
  initializedThisPage = false;
}

const SOCIAL_LOGINS = ["google", "apple"];

/**
 * What happens once when the signed-in user is first known on a page: analytics identity, push
 * registration, the move to the team's own address, the first-session welcome, the language.
 */
export function useInitializeUser(effects: InitializeUserEffects = DEFAULT_EFFECTS) {
  const { user } = useCurrentUser();
  const { data: teamData, loading: teamLoading } = useQuery(GET_TEAM);
  const [setIdbrowser] = useMutation(SET_IDBROWSER);
  const setModal = useDashboardStore((state) => state.setModal);
  const team = teamData?.getTeam;

  useEffect(() => {
    if (!user || teamLoading || initializedThisPage) return;
    initializedThisPage = true;

    updateUser(user);
    void registerPushToken(effects.readPushToken, (token) =>
      setIdbrowser({ variables: { token } }),
    );

    // Only a known team decides an address; a failed team lookup leaves the page where it is.
    const move = team ? teamAddressMove(team.url) : null;
    if (move) effects.loadPage(move);

    welcome(user, () => setModal("welcomeuser"));
    if (user.language) void applyLanguage(user.language);
  }, [effects, setIdbrowser, setModal, team, teamLoading, user]);
}

async function registerPushToken(
  readPushToken: () => Promise<string | null>,
  send: (token: string) => Promise<unknown>,
): Promise<void> {
  try {
    const token = await readPushToken();
    if (!token) return;
    await send(token);
    track(EventNames.USER_DEVICE_TOKEN_UPDATED);
  } catch (error) {
    console.error("Error fetching browser token: ", error);
  }
}

/** A first session after sign-up counts as a completed sign-up and opens the onboarding. */
function welcome(user: User, openWelcomeDialog: () => void): void {
  if (user.logged !== false) {
    track(EventNames.AUTH_LOGIN_SUCCESSFUL, { userId: user.id });
    return;
  }
  const login = user.login ?? "";
  if (SOCIAL_LOGINS.includes(login)) {
    void sendAuthEvent({ eventAction: "userCreated", eventLabel: login, user });
  }
  void sendAuthEvent({ eventAction: "userConfirmed", eventLabel: login, user });
  track(EventNames.AUTH_SIGNUP_COMPLETED, { userId: user.id });
  openWelcomeDialog();
}
