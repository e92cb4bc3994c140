import { StrictMode } from "react";
import { createRoot } from "react-dom/client";
import { LoadingScreen } from "./components/basics/LoadingScreen";
import "./index.css";

const rootElement = document.getElementById("root");
if (!rootElement) {
  throw new Error('The page shell has no element with the id "root".');
}

createRoot(rootElement).render(
  <StrictMode>
    <LoadingScreen />
  </StrictMode>,
);
