import { ApolloClient, ApolloLink, HttpLink, InMemoryCache } from "@apollo/client";
import { GraphQLWsLink } from "@apollo/client/link/subscriptions";
import { getMainDefinition } from "@apollo/client/utilities";
import { OperationTypeNode } from "graphql";
import { dispatchToast } from "~/tindral";
import { readServerConfig, type ServerConfig } from "../config/servers";
import { cacheOptions } from "./cache-options";
import { isStandaloneDisplay, persistCache, purgePersistedCache } from "./cache-persistence";
import { createErrorLink } from "./error-link";
import { refreshToken } from "./refresh-token";
import { createSocketClient } from "./socket-client";

export interface ApolloSetup {
  client: ApolloClient;
  wsLink: GraphQLWsLink;
}

/** Full page loads started by the transport (a seam for tests: jsdom cannot navigate). */
export const pageNavigation = {
  assign: (address: string) => window.location.assign(address),
};

/** Leaves for the sign-in page as a new page load; the stored cache goes with the session. */
export function goToSignin(): void {
  purgePersistedCache();
  pageNavigation.assign(`${window.location.origin}/signin`);
}

function createCache(): InMemoryCache {
  const cache = new InMemoryCache(cacheOptions);
  if (!isStandaloneDisplay()) return cache;
  try {
    persistCache(cache);
  } catch (error) {
    console.warn("Cache persistence failed, continuing without cache:", error);
    return new InMemoryCache(cacheOptions);
  }
  return cache;
}

/** Builds the page's one GraphQL client: errors first, then subscriptions to the socket. */
export async function createApolloClient(
  servers: ServerConfig = readServerConfig(),
): Promise<ApolloSetup> {
  const cache = createCache();
  let client: ApolloClient | null = null;

  const socket = createSocketClient(servers.wsServer, () => {
    void client?.refetchObservableQueries();
  });
  const wsLink = new GraphQLWsLink(socket);
  // Subscriptions keep the headers of the operation as they are.
  const keepHeaders = new ApolloLink((operation, forward) => forward(operation));
  const httpLink = new HttpLink({ uri: servers.httpServer, credentials: "include" });

  const errorLink = createErrorLink({
    refreshToken: () => refreshToken(servers.httpServer),
    goToSignin,
    showError: (message) => dispatchToast({ variant: "info", title: "", description: message }),
  });

  const link = ApolloLink.from([
    errorLink,
    ApolloLink.split(
      ({ query }) => {
        const definition = getMainDefinition(query);
        return (
          definition.kind === "OperationDefinition" &&
          definition.operation === OperationTypeNode.SUBSCRIPTION
        );
      },
      keepHeaders.concat(wsLink),
      httpLink,
    ),
  ]);

  client = new ApolloClient({ link, cache });
  return { client, wsLink };
}
