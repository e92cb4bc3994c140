import { ApolloClient, HttpLink, InMemoryCache } from "@apollo/client";
import { REFRESH_TOKEN } from "../../../js/queries/accounts";
import { readServerConfig } from "../config/servers";

/**
 * Asks the service to renew the session cookies, through a client of its own so that the
 * request does not pass the error handling of the page's client.
 */
export async function refreshToken(httpServer: string = readServerConfig().httpServer) {
  const client = new ApolloClient({
    link: new HttpLink({ uri: httpServer, credentials: "include" }),
    cache: new InMemoryCache(),
  });
  try {
    return await client.mutate({ mutation: REFRESH_TOKEN });
  } catch (error) {
    console.error("Token refresh failed:", error);
    throw error;
  } finally {
    client.stop();
  }
}
