// The twelve workspace subscriptions, opened once by the dashboard layout.
import type { DocumentNode } from "@apollo/client";
import { useApolloClient, useQuery, useSubscription } from "@apollo/client/react";
import { useMemo } from "react";
import { useTranslation } from "react-i18next";
import { useLocation, useNavigate } from "react-router";

import {
  GET_TEAM,
  GET_USER,
  SUB_DOC,
  SUB_EVENT,
  SUB_FILE,
  SUB_FOLDER,
  SUB_GITHUB_INSTALLATION,
  SUB_MESSAGE,
  SUB_PRIVAT,
  SUB_PROJECT,
  SUB_REACTION,
  SUB_TASK,
  SUB_TEAM,
  SUB_USER,
} from "../js/queries";
import type { Message, Team } from "../js/types";
import { dispatchToast } from "~/tindral";
import {
  updateDocCache,
  updateEventCache,
  updateFileCache,
  updateFolderCache,
  updateGithubInstallationCache,
  updateReactionCache,
  updateUserCache,
} from "../utils/cache-utils";
import { useDashboardStore } from "../components/stores";
import { getCookie } from "../utils/helpers/cookies";
import { teamOrigin } from "../utils/helpers/team-address";
import { teamsCreatedHere } from "../utils/helpers/teams-created-here";
import {
  type SubscriptionContext,
  type SubscriptionEffects,
  handleMessageEvent,
  handlePrivatEvent,
  handleProjectEvent,
  handleTaskEvent,
  handleTeamEvent,
  messagePlainText,
} from "../utils/live/subscription-handlers";

const MESSAGE_TOAST_MS = 50_000;

/** The signed-in user's id from the session cookie (URL-encoded JSON). */
export function cookieUserId(cookies: string = document.cookie): string | null {
  const raw = getCookie("user", cookies);
  if (raw === undefined) return null;
  try {
    const parsed: unknown = JSON.parse(decodeURIComponent(raw));
    return parsed && typeof parsed === "object" && "id" in parsed ? String(parsed.id) : null;
  } catch {
    return null;
  }
}

function defaultEffects(
  navigate: (path: string) => void,
  translate: (key: string) => string,
): SubscriptionEffects {
  return {
    playMessageSound: () => {},
    refreshUnreadCount: () => {},
    showMessageToast: (message: Message) => {
      const scope = message.privat ?? message.task ?? message.project ?? message.meetingroom;
      dispatchToast({
        variant: "info",
        title: `${message.author?.firstname ?? ""} ${message.author?.lastname ?? ""}: `,
        description: messagePlainText(message.body),
        duration: MESSAGE_TOAST_MS,
        action: scope?.id
          ? {
              text: translate("toasts.open"),
              onClick: () => useDashboardStore.getState().setChat(scope.id),
            }
          : undefined,
      });
    },
    navigate,
    // The team's address comes from the shared helper, which only ever puts a plain host
    // label under the service domain and stays on development origins.
    leaveForTeam: (team: Team) => {
      window.location.assign(`${teamOrigin(team.url, { protocol: "https:" })}/overview`);
    },
  };
}

type Handler = (data: Record<string, unknown>) => void;

function useLive(
  document: DocumentNode,
  rootField: string,
  open: boolean,
  variables: Record<string, unknown> | undefined,
  handle: Handler,
) {
  useSubscription(document, {
    variables,
    skip: !open,
    ignoreResults: true,
    onData: ({ data }) => {
      const record = (data.data as Record<string, unknown> | undefined)?.[rootField];
      if (record) handle(record as Record<string, unknown>);
    },
  });
}

export function useSubscriptions(overrides: Partial<SubscriptionEffects> = {}) {
  const client = useApolloClient();
  const { cache } = client;
  const navigate = useNavigate();
  const { t } = useTranslation();
  const { pathname } = useLocation();
  const { data: teamData } = useQuery(GET_TEAM, {
    fetchPolicy: "cache-only",
  });
  const { data: userData } = useQuery(GET_USER, {
    fetchPolicy: "cache-only",
  });
  const teamId = teamData?.getTeam?.id ?? null;
  const userId = userData?.getUser?.id ?? cookieUserId();
  const signedIn = cookieUserId() !== null;
  const effects = useMemo(
    () => ({ ...defaultEffects(navigate, t), ...overrides }),
    [navigate, t, overrides],
  );
  const context: SubscriptionContext = {
    currentUserId: userId,
    currentTeamId: teamId,
    pathname,
    createdHere: (id) => teamsCreatedHere.includes(id),
  };
  const team = teamId ? { team: teamId } : undefined;

  useLive(SUB_MESSAGE, "subMessage", signedIn, undefined, (m) =>
    handleMessageEvent(cache, m as never, context, effects),
  );
  useLive(SUB_PRIVAT, "subPrivat", true, undefined, (p) =>
    handlePrivatEvent(cache, p as never, effects),
  );
  useLive(SUB_PROJECT, "subProject", true, undefined, (p) =>
    handleProjectEvent(cache, p as never, context, effects),
  );
  useLive(SUB_TASK, "subTask", !!teamId, team, (t) => handleTaskEvent(cache, t as never, effects));
  useLive(SUB_FILE, "subFile", !!teamId, team, (f) => updateFileCache(cache, f as never));
  useLive(SUB_FOLDER, "subFolder", !!teamId, team, (f) => updateFolderCache(cache, f as never));
  useLive(SUB_DOC, "subDoc", !!teamId, team, (d) => updateDocCache(cache, d as never));
  useLive(SUB_EVENT, "subEvent", true, undefined, (e) => updateEventCache(cache, e as never));
  useLive(SUB_TEAM, "subTeam", !!userId, userId ? { user: userId } : undefined, (t) =>
    handleTeamEvent(cache, t as never, context, effects),
  );
  useLive(SUB_USER, "subUser", !!teamId, team, (u) => updateUserCache(cache, u as never));
  useLive(SUB_REACTION, "subReaction", signedIn, undefined, (r) =>
    updateReactionCache(cache, r as never),
  );
  useLive(SUB_GITHUB_INSTALLATION, "subGithubInstallation", signedIn, undefined, (g) =>
    updateGithubInstallationCache(cache, g as never),
  );
}
