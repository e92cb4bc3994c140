import { StrictMode } from "react";
import { createRoot } from "react-dom/client";
import { ThemeProvider } from "~/tindral";
import { LoadingScreen } from "./components/basics/LoadingScreen";
import { initializeAnalytics } from "./utils/analytics";
import "./utils/i18n";
import { ErrorBoundary } from "./utils/startup/ErrorBoundary";
import { FeatureFlagProvider } from "./utils/startup/FeatureFlagProvider";
import { initializeTheme } from "./utils/startup/initialize-theme";
import { runWhenIdle } from "./utils/startup/run-when-idle";
import { initializeSentry } from "./utils/startup/sentry";
import "./index.css";

initializeSentry();
initializeTheme();
runWhenIdle(() => void initializeAnalytics(), 3000);

const rootElement = document.getElementById("root");
if (!rootElement) {
  throw new Error('The page shell has no element with the id "root".');
}

createRoot(rootElement).render(
  <StrictMode>
    <ErrorBoundary>
      <ThemeProvider>
        <FeatureFlagProvider fallback={<LoadingScreen />}>
          <LoadingScreen />
        </FeatureFlagProvider>
      </ThemeProvider>
    </ErrorBoundary>
  </StrictMode>,
);
