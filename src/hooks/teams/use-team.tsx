import type { WatchQueryFetchPolicy } from "@apollo/client";
import { useApolloClient, useMutation, useQuery } from "@apollo/client/react";
import { useCallback, useContext, useEffect, useMemo, useRef } from "react";
import { useTranslation } from "react-i18next";
import { useNavigate } from "react-router";
import { DialogContext, dispatchToast, Icon, qvUsers } from "~/tindral";

import {
  ADD_USER_TEAM,
  GET_TEAMS,
  LEAVE_TEAM,
  REMOVE_USER_TEAM,
  SET_TEAM,
  UPDATE_TEAM,
} from "../../js/queries/teams";
import type { Team } from "../../js/types";
import { useParams } from "../../routes/use-route-params";
import { EventNames, track } from "../../utils/analytics";
import { mutateRecord, updateTeamCache } from "../../utils/cache-utils";
import { isSignedIn } from "../../utils/helpers/cookies";
import * as optimistic from "../../utils/optimistic";
import { tempId } from "../../utils/optimistic";
import { handTeamIdentity } from "../../utils/analytics/team-identity";
import { teamSettingsAddress, teamSwitchAddress } from "../../utils/helpers/team-navigation";
import { teamsCreatedHere } from "../../utils/helpers/teams-created-here";
import { useCurrentUser } from "../users/use-current-user";
import { useTeamCurrent } from "./use-team-current";

export interface TeamsData {
  getTeams: Team[] | null;
}

export interface TeamSettingsChanges {
  name?: string;
  url?: string;
  logo?: string | null;
}

export interface TeamSwitches {
  ambientAnswers?: boolean;
  brainMention?: boolean;
  reportsAi?: boolean;
}

const NO_TEAMS: Team[] = [];

type Member = { id: string } | string;
const idOf = (member: Member) => (typeof member === "string" ? member : member.id);
const without = <M extends Member>(members: readonly M[] | null | undefined, userId: string) =>
  (members ?? []).filter((member) => idOf(member) !== userId);

/**
 * A team the user just created, folded in as listed but not current: creating a team does not
 * switch to it, and within one page the current team stays the one the page was loaded with.
 * Membership is then read from `invited`, which holds every member.
 */
function asListedTeam(team: Team): Team {
  return { ...team, users: undefined };
}

/** The user's teams and every team operation: create, switch, edit, leave, members. */
export function useTeam(fetchPolicy: WatchQueryFetchPolicy = "cache-first") {
  const { t } = useTranslation();
  const client = useApolloClient();
  const navigate = useNavigate();
  const { project, category } = useParams();
  // Only team creation needs the kit's dialog; views that never create a team work without it.
  const dialogs = useContext(DialogContext);
  const { user } = useCurrentUser();
  // Some dashboard addresses open without a session; there are no teams to ask for then.
  const signedOut = !isSignedIn();
  const { team } = useTeamCurrent({ skip: signedOut });
  const { data, loading, refetch } = useQuery(GET_TEAMS, {
    fetchPolicy,
    skip: signedOut,
  });
  const teams = data?.getTeams ?? NO_TEAMS;
  const userId = user?.id ?? null;
  const teamId = team?.id ?? null;

  const [updateTeamMutation] = useMutation(UPDATE_TEAM);
  // The creation toast's "Switch" runs later than the render that raised it.
  const switchTo = useRef<(team: Pick<Team, "id" | "url">) => Promise<void>>(async () => {});

  useEffect(() => {
    if (user && teams.length > 0) handTeamIdentity(teams, teamId, user);
  }, [teams, teamId, user]);

  /** After a successful `UpdateTeam`, analytics hears of the team list with the updated team. */
  const handIdentityAfterUpdate = useCallback(
    (updated: Team) => {
      if (!user) return;
      const list = teams.some((entry) => entry.id === updated.id)
        ? teams.map((entry) => (entry.id === updated.id ? { ...entry, ...updated } : entry))
        : [...teams, updated];
      handTeamIdentity(list, teamId, user);
    },
    [teams, teamId, user],
  );

  const createTeam = useCallback(
    async (name: string) => {
      if (!user) return;
      if (name.trim() === "") {
        dispatchToast({
          variant: "warning",
          title: t("team.toast_title"),
          description: t("team.name_required"),
        });
        return;
      }
      const me = {
        id: user.id,
        email: user.email,
        firstname: user.firstname,
        lastname: user.lastname,
      };
      const variables = { name: name.trim() };
      teamsCreatedHere.begin();
      let createdId: string | undefined;
      try {
        const created = await mutateRecord(client, SET_TEAM, {
          variables,
          optimistic: optimistic.setTeam({ ...variables, users: [user.id], invited: [me] }),
          rule: (cache, team) => updateTeamCache(cache, asListedTeam(team), user.id),
        });
        createdId = created?.id;
      } finally {
        teamsCreatedHere.end(createdId);
      }
      navigate("/overview");
      track(EventNames.TEAM_CREATED, variables);
      if (createdId) {
        const created = { id: createdId, url: null };
        dispatchToast({
          variant: "success",
          title: t("team.created_title"),
          description: t("team.created_text", { name: variables.name }),
          action: {
            text: t("team.switch_to"),
            onClick: () => void switchTo.current(created).catch(logFailure("UpdateTeam")),
          },
        });
      }
    },
    [client, navigate, t, user],
  );

  const handleCreate = useCallback(() => {
    if (!dialogs) throw new Error("Creating a team needs the Tindral ThemeProvider above it.");
    dialogs.openDialog({
      variant: "creation",
      image: <Icon icon={qvUsers} size="2xlarge" color="blue" />,
      title: t("team.create_title"),
      description: t("team.name_placeholder"),
      primary: {
        text: t("team.create"),
        variant: "primary",
        onClick: (name) => void createTeam(name).catch(logFailure("SetTeam")),
      },
      secondary: { text: t("team.discard") },
    });
  }, [createTeam, dialogs, t]);

  const navigateToTeam = useCallback(() => {
    navigate(`/${project ?? "overview"}/profile/team-settings`);
  }, [navigate, project]);

  const changeTeam = useCallback(
    async (chosen: Pick<Team, "id" | "url">) => {
      if (!userId) return;
      const result = await updateTeamMutation({ variables: { team: chosen.id, user: userId } });
      if (!result.data?.updateTeam) return;
      handIdentityAfterUpdate(result.data.updateTeam);
      window.location.assign(teamSwitchAddress(result.data.updateTeam.url ?? chosen.url, category));
    },
    [category, handIdentityAfterUpdate, updateTeamMutation, userId],
  );
  useEffect(() => {
    switchTo.current = changeTeam;
  }, [changeTeam]);

  const handleSubmit = useCallback(
    async ({ name, url, logo }: TeamSettingsChanges) => {
      if (!team || !userId) return;
      const urlChanged = url !== undefined && url !== (team.url ?? "");
      const variables = {
        team: team.id,
        name,
        url,
        logo,
        ...(urlChanged ? { user: userId } : {}),
      };
      const updated = await mutateRecord(client, UPDATE_TEAM, {
        variables,
        optimistic: optimistic.updateTeam({ ...team, ...withoutUndefined({ name, url, logo }) }),
        rule: (cache, answer) => updateTeamCache(cache, answer, userId),
      });
      if (!updated) return;
      track(EventNames.TEAM_UPDATED, variables);
      handIdentityAfterUpdate(updated);
      if (urlChanged) window.location.assign(teamSettingsAddress(updated.url ?? url));
    },
    [client, handIdentityAfterUpdate, team, userId],
  );

  const handleUpdateSettings = useCallback(
    async (switches: TeamSwitches) => {
      if (!team || !userId) return;
      const variables = { team: team.id, ...switches };
      const updated = await mutateRecord(client, UPDATE_TEAM, {
        variables,
        optimistic: optimistic.updateTeam({ ...team, ...switches }),
        rule: (cache, answer) => updateTeamCache(cache, answer, userId),
      });
      if (!updated) return;
      track(EventNames.TEAM_UPDATED, variables);
      handIdentityAfterUpdate(updated);
    },
    [client, handIdentityAfterUpdate, team, userId],
  );

  const handleLeave = useCallback(
    async (leavingId: string | undefined = teamId ?? undefined) => {
      if (!userId || !leavingId) return;
      if (teams.length <= 1) {
        dispatchToast({
          variant: "warning",
          title: t("team.toast_title"),
          description: t("team.last_team_warning"),
        });
        return;
      }
      const leaving = teams.find((entry) => entry.id === leavingId) ?? team;
      await mutateRecord(client, LEAVE_TEAM, {
        variables: { team: leavingId },
        optimistic: optimistic.leaveTeam({
          ...leaving,
          id: leavingId,
          users: without(leaving?.users, userId),
          invited: without(leaving?.invited, userId),
        }),
        rule: (cache, answer) => updateTeamCache(cache, answer, userId),
      });
      navigate("/overview");
      dispatchToast({
        variant: "success",
        title: t("team.toast_title"),
        description: t("team.left_team_success"),
      });
      track(EventNames.TEAM_LEFT, { team: leavingId });
      // Leaving the current team moves the user to another one on the service: everything on
      // screen belongs to the old team, so it is fetched again.
      if (leavingId === teamId) await client.refetchQueries({ include: "active" });
    },
    [client, navigate, t, team, teamId, teams, userId],
  );

  const addUserTeam = useCallback(
    async ({ email, text }: { email: string; text?: string }) => {
      if (!team || !userId) return false;
      const variables = { email, text };
      const invitee = { id: tempId("user"), email, firstname: "", lastname: "" };
      const updated = await mutateRecord(client, ADD_USER_TEAM, {
        variables,
        optimistic: optimistic.addUserTeam({
          ...team,
          invited: [...(team.invited ?? []), invitee],
        }),
        rule: (cache, answer) => updateTeamCache(cache, answer, userId),
      });
      if (updated) track(EventNames.TEAM_USER_ADDED, variables);
      return updated !== null && updated !== undefined;
    },
    [client, team, userId],
  );

  const removeUserTeam = useCallback(
    async (memberId: string) => {
      if (!team || !userId) return;
      await mutateRecord(client, REMOVE_USER_TEAM, {
        variables: { user: memberId, team: team.id },
        optimistic: optimistic.removeUserTeam({
          ...team,
          users: without(team.users, memberId),
          invited: without(team.invited, memberId),
        }),
        rule: (cache, answer) => updateTeamCache(cache, answer, userId),
      });
    },
    [client, team, userId],
  );

  return useMemo(
    () => ({
      team,
      teams,
      refetch,
      loading,
      handleCreate,
      navigateToTeam,
      handleLeave,
      handleSubmit,
      addUserTeam,
      removeUserTeam,
      changeTeam,
      handleUpdateSettings,
    }),
    [
      team,
      teams,
      refetch,
      loading,
      handleCreate,
      navigateToTeam,
      handleLeave,
      handleSubmit,
      addUserTeam,
      removeUserTeam,
      changeTeam,
      handleUpdateSettings,
    ],
  );
}

function withoutUndefined<T extends object>(value: T): Partial<T> {
  return Object.fromEntries(
    Object.entries(value).filter(([, inner]) => inner !== undefined),
  ) as Partial<T>;
}

/** The transport already shows the service's message; the console keeps the details. */
export function logFailure(operation: string) {
  return (error: unknown) => console.error(`[useTeam] ${operation} failed:`, error);
}
