import { useApolloClient, useMutation } from "@apollo/client/react";
import { useCallback } from "react";
import { useNavigate } from "react-router";

import { LOGOUT } from "../../js/queries/accounts";
import { EventNames, track, updateUser } from "../../utils/analytics";
import { isLocalhost } from "../../utils/helpers/platform";

/** The makers' public website, where a signed-out person lands outside development. */
export function readPublicWebsite(): string {
  return (import.meta.env.VITE_PUBLIC_WEBSITE ?? "").trim();
}

/**
 * Signs out: analytics forgets the user, the cache is emptied, the service deletes its cookies,
 * then the person lands on the sign-in page (development origins, or a deployment without a
 * public website) or on the public website.
 */
export function useSignOut() {
  const client = useApolloClient();
  const navigate = useNavigate();
  const [logout, { loading }] = useMutation(LOGOUT);

  const signOut = useCallback(async () => {
    track(EventNames.AUTH_LOGOUT);
    updateUser(null);
    await client.clearStore();
    await logout();
    track(EventNames.AUTH_LOGOUT);
    const website = readPublicWebsite();
    if (isLocalhost() || website === "") navigate("/signin");
    else window.location.assign(website);
  }, [client, logout, navigate]);

  return { signOut, loading };
}
