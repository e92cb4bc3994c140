import { CombinedGraphQLErrors, type ApolloLink } from "@apollo/client";
import { ErrorLink } from "@apollo/client/link/error";
import { catchError, from, switchMap, throwError, timer, type Observable } from "rxjs";
import {
  decideGraphQLErrors,
  decideNetworkError,
  INVALID_REFRESH_TOKEN,
  TRANSIENT_RETRY_DELAY_MS,
  type ErrorDecision,
  type OperationFlags,
} from "./error-decisions";

export interface ErrorLinkDeps {
  /** Renews the session cookies; rejects when the service refuses. */
  refreshToken: () => Promise<unknown>;
  /** Leaves the page for the sign-in page. */
  goToSignin: () => void;
  /** Shows one error message to the user. */
  showError: (message: string) => void;
}

/**
 * Reacts to failed operations: a lost session goes to the sign-in page, an expired one is
 * refreshed once and the operation sent again, transient read errors are repeated once after a
 * short wait, and anything else is shown. The caller receives the error in every case that is
 * not repeated.
 */
export function createErrorLink(deps: ErrorLinkDeps): ApolloLink {
  return new ErrorLink(({ error, operation, forward }) => {
    const flags = operation.getContext() as OperationFlags;
    const decision: ErrorDecision = CombinedGraphQLErrors.is(error)
      ? decideGraphQLErrors(error.errors, flags)
      : decideNetworkError(error.message, flags);

    decision.toasts.forEach((message) => deps.showError(message));

    switch (decision.action) {
      case "signin":
        deps.goToSignin();
        return;
      case "refresh":
        operation.setContext({ didRefresh: true });
        return from(deps.refreshToken()).pipe(
          catchError((refreshError: unknown) => {
            if (messageOf(refreshError).includes(INVALID_REFRESH_TOKEN)) deps.goToSignin();
            return throwError(() => refreshError);
          }),
          switchMap(() => forward(operation)),
        ) as Observable<ApolloLink.Result>;
      case "retry":
        operation.setContext({ didRetryOnce: true });
        return timer(TRANSIENT_RETRY_DELAY_MS).pipe(switchMap(() => forward(operation)));
      case "none":
        return;
    }
  });
}

function messageOf(error: unknown): string {
  return error instanceof Error ? error.message : String(error);
}
