import { useApolloClient } from "@apollo/client/react";
import { useEffect, useEffectEvent, useRef } from "react";
import { useTranslation } from "react-i18next";
import { useNavigate } from "react-router";
import { dispatchToast } from "~/tindral";
import { JOIN_PROJECT } from "../../js/queries/accounts";
import { isSignedIn } from "../../utils/helpers/cookies";

/**
 * A signed-in person who opens an invitation joins its project, once per visit of the page
 * (the ref survives development mode's second effect run), and lands on the project. A refused
 * join changes nothing on the page.
 */
export function useJoinProjectOnce(project: string | undefined): void {
  const client = useApolloClient();
  const navigate = useNavigate();
  const { t } = useTranslation();
  const asked = useRef(false);

  const join = useEffectEvent(async (projectId: string) => {
    const { data } = await client.mutate({
      mutation: JOIN_PROJECT,
      variables: { project: projectId },
      errorPolicy: "all",
      fetchPolicy: "no-cache",
    });
    if (!data?.joinProject) return;
    navigate(`/${encodeURIComponent(projectId)}`);
    dispatchToast({
      variant: "success",
      title: t("auth.invite.joined_title"),
      description: t("auth.invite.joined_text"),
    });
  });

  useEffect(() => {
    if (asked.current || !project || !isSignedIn()) return;
    asked.current = true;
    join(project).catch((error: unknown) =>
      console.error("[useJoinProjectOnce] Joining the project failed:", error),
    );
  }, [project]);
}
