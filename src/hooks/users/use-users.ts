import type { WatchQueryFetchPolicy } from "@apollo/client";
import { useQuery } from "@apollo/client/react";

import { GET_USERS } from "../../js/queries/accounts";
import type { User } from "../../js/types";

export interface UsersData {
  getUsers: User[] | null;
}

const NO_USERS: User[] = [];

interface UsersOptions {
  fetchPolicy?: WatchQueryFetchPolicy;
  skip?: boolean;
}

/** The members of the current team as the service lists them; empty until loaded. */
export function useUsers({ fetchPolicy = "cache-first", skip = false }: UsersOptions = {}) {
  const { data, loading } = useQuery(GET_USERS, { fetchPolicy, skip });
  return { users: data?.getUsers ?? NO_USERS, loadingUsers: loading };
}
