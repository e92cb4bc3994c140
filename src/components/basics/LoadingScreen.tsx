import { useTranslation } from "react-i18next";
import "./LoadingScreen.css";

/** The four brand bands of the progress bar, left to right. */
export const LOADING_BAR_COLORS = ["#FCB504", "#FD3F67", "#0AC9EF", "#05D6A2"] as const;

/** Shown while the app prepares its clients, while a route's code loads and while flags start. */
export function LoadingScreen() {
  const { t } = useTranslation();
  return (
    <div className="loading-screen" role="progressbar" aria-label={t("loading_screen.label")}>
      <img
        className="loading-screen__logo"
        src="/logo.svg"
        alt={t("auth.product_name")}
        width={64}
        height={64}
      />
      <div className="loading-screen__bar">
        {LOADING_BAR_COLORS.map((color) => (
          <span key={color} style={{ backgroundColor: color }} />
        ))}
      </div>
    </div>
  );
}
