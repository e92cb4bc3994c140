import { useMutation } from "@apollo/client/react";
import { useCallback } from "react";

import { EDI_USER } from "../../js/queries/accounts";
import type { EdiUserMutationVariables } from "../../js/queries/generated/graphql";
import { EventNames, track } from "../../utils/analytics";
import { useCurrentUser } from "./use-current-user";

/** The profile fields `EdiUser` accepts. */
export type UserChanges = Omit<EdiUserMutationVariables, "id" | "resume">;

/** The variables as analytics may see them: never a password. */
function withoutPasswords(variables: EdiUserMutationVariables): EdiUserMutationVariables {
  const tracked = { ...variables };
  delete tracked.password;
  delete tracked.currentPassword;
  return tracked;
}

/** Changes the current user's profile; the answer replaces the cached user record. */
export function useUserUpdate() {
  const { user } = useCurrentUser();
  const [ediUser, { loading }] = useMutation(EDI_USER);
  const userId = user?.id;

  const updateUser = useCallback(
    async (changes: UserChanges) => {
      if (!userId) return null;
      const variables = { id: userId, ...changes };
      // The answer carries the user's id, so the cache stores it over the cached user.
      const result = await ediUser({ variables });
      if (result.data?.ediUser) track(EventNames.USER_PROFILE_UPDATED, withoutPasswords(variables));
      return result.data?.ediUser ?? null;
    },
    [ediUser, userId],
  );

  return { updateUser, ediUser, loading };
}
