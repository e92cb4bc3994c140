import type { ApolloClient } from "@apollo/client";
import { ApolloProvider } from "@apollo/client/react";
import { useEffect } from "react";
import { BrowserRouter } from "react-router";
import { ThemeProvider } from "~/tindral";
import { LoadingScreen } from "./components/basics/LoadingScreen";
import { AppRoutes } from "./routes/AppRoutes";
import { usePageViews } from "./routes/use-page-views";
import { ErrorBoundary } from "./utils/startup/ErrorBoundary";
import { FeatureFlagProvider } from "./utils/startup/FeatureFlagProvider";

function RoutesWithPageViews() {
  usePageViews();
  return <AppRoutes />;
}

/** Runs once every provider before it in the tree has started (its effects run after theirs). */
function ProvidersReady({ onReady }: { onReady: () => void }) {
  useEffect(onReady, [onReady]);
  return null;
}

/** The provider stack around the route table. */
export function App({
  client,
  onProvidersReady = () => {},
}: {
  client: ApolloClient;
  onProvidersReady?: () => void;
}) {
  return (
    <ErrorBoundary>
      <BrowserRouter>
        <ApolloProvider client={client}>
          <ThemeProvider>
            <FeatureFlagProvider fallback={<LoadingScreen />}>
              <RoutesWithPageViews />
            </FeatureFlagProvider>
          </ThemeProvider>
          <ProvidersReady onReady={onProvidersReady} />
        </ApolloProvider>
      </BrowserRouter>
    </ErrorBoundary>
  );
}
