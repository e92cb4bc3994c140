import { useApolloClient, useMutation } from "@apollo/client/react";
import { useCallback } from "react";

import { EDI_USER_LANGUAGE } from "../../js/queries/accounts";
import { EventNames, track } from "../../utils/analytics";
import { applyLanguage, type LanguageCode } from "../../utils/i18n";
import { useCurrentUser } from "./use-current-user";

/** Switches the interface language at once and stores it as the user's language. */
export function useUserLanguage() {
  const { cache } = useApolloClient();
  const { user } = useCurrentUser();
  const [ediUserLanguage] = useMutation(EDI_USER_LANGUAGE);
  const userId = user?.id;

  const changeLanguage = useCallback(
    async (language: LanguageCode) => {
      void applyLanguage(language);
      if (!userId) return;
      const variables = { id: userId, language, type: "profile" };
      await ediUserLanguage({ variables });
      // The answer only names the user, so the cached record learns the language here.
      cache.modify({
        id: cache.identify({ __typename: "User", id: userId }),
        fields: { language: () => language },
      });
      track(EventNames.USER_LANGUAGE_UPDATED, variables);
    },
    [cache, ediUserLanguage, userId],
  );

  return { changeLanguage, language: user?.language ?? null };
}
