import "@fontsource-variable/inter";
import { StrictMode } from "react";
import { createRoot } from "react-dom/client";
import { setThemeMode, ThemeProvider } from "..";
import "../styles/index.css";
import "../../utils/i18n";
import { KitGallery } from "./KitGallery";

// "?theme=dark" opens the gallery in the dark set.
setThemeMode(
  new URLSearchParams(window.location.search).get("theme") === "dark" ? "dark" : "light",
);

createRoot(document.getElementById("root") as HTMLElement).render(
  <StrictMode>
    <ThemeProvider>
      <KitGallery />
    </ThemeProvider>
  </StrictMode>,
);
