import { useMutation } from "@apollo/client/react";
import { useCallback } from "react";
import { useNavigate } from "react-router";

import { REMOVE_ACCOUNT } from "../../js/queries/accounts";

/** Deletes the signed-in account, then starts the page over at "/". */
export function useUserDelete() {
  const navigate = useNavigate();
  const [removeAccountMutation, { loading, error }] = useMutation(REMOVE_ACCOUNT);

  const removeAccount = useCallback(async () => {
    const result = await removeAccountMutation();
    if (!result.data?.removeAccount) return false;
    navigate("/");
    window.location.reload();
    return true;
  }, [navigate, removeAccountMutation]);

  return { removeAccount, loading, error };
}
