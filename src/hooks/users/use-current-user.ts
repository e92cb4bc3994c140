import type { WatchQueryFetchPolicy } from "@apollo/client";
import { useQuery } from "@apollo/client/react";

import { GET_USER } from "../../js/queries/accounts";
import type { User } from "../../js/types";
import { isSignedIn } from "../../utils/helpers/cookies";

export interface CurrentUserData {
  getUser: User | null;
}

/** The signed-in user; nothing is asked while the session cookie is missing. */
export function useCurrentUser(fetchPolicy: WatchQueryFetchPolicy = "cache-first") {
  const { data, loading, refetch } = useQuery(GET_USER, {
    fetchPolicy,
    skip: !isSignedIn(),
  });
  return { user: data?.getUser ?? null, loadingUser: loading, refetch };
}
