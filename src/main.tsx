import "@fontsource-variable/inter";
import "./tindral/styles/index.css";
import { StrictMode } from "react";
import { createRoot } from "react-dom/client";
import { App } from "./App";
import { LoadingScreen } from "./components/basics/LoadingScreen";
import { initializeAnalytics } from "./utils/analytics";
import "./utils/i18n";
import { createApolloClient } from "./utils/startup/apollo/create-apollo-client";
import { prefetchInitialData } from "./utils/startup/prefetch-initial-data";
import { handleChunkLoadErrors } from "./utils/startup/chunk-errors";
import { holdEarlyToasts } from "./utils/startup/hold-early-toasts";
import { initializeTheme } from "./utils/startup/initialize-theme";
import { polyfillRequestIdleCallback } from "./utils/startup/polyfill-idle-callback";
import { runWhenIdle } from "./utils/startup/run-when-idle";
import { initializeSentry } from "./utils/startup/sentry";
import "./index.css";

if (!import.meta.env.DEV) console.log = () => {};
polyfillRequestIdleCallback();
handleChunkLoadErrors();
initializeSentry();
initializeTheme();
runWhenIdle(() => void initializeAnalytics(), 3000);

const rootElement = document.getElementById("root");
if (!rootElement) throw new Error("Root element not found");

const root = createRoot(rootElement);
root.render(<LoadingScreen />);

async function boot() {
  const releaseToasts = holdEarlyToasts();
  const { client } = await createApolloClient();
  await prefetchInitialData(client);
  root.render(
    <StrictMode>
      <App client={client} onProvidersReady={releaseToasts} />
    </StrictMode>,
  );
}

boot().catch((error: unknown) => console.error("Failed to initialize Apollo Client:", error));
