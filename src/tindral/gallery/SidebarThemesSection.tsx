import { useTranslation } from "react-i18next";
import {
  colors,
  getSidebarThemeColors,
  SIDEBAR_THEMES,
  sidebarThemeStyle,
  type ThemeMode,
} from "..";
import { GallerySection } from "./GallerySection";

export function SidebarThemesSection({ mode }: { mode: ThemeMode }) {
  const { t } = useTranslation();
  return (
    <GallerySection title="Sidebar themes">
      <ul className="kit-gallery__themes">
        {SIDEBAR_THEMES.map((theme) => {
          const themeColors = getSidebarThemeColors(theme.id, mode === "dark");
          return (
            <li key={theme.id} style={sidebarThemeStyle(themeColors)}>
              <span className="kit-gallery__theme-rail" />
              <span className="kit-gallery__theme-frame">
                <span style={{ color: colors[themeColors.iconColor] }}>
                  {t(`sidebar_themes.${theme.id}`, theme.name)}
                </span>
              </span>
            </li>
          );
        })}
      </ul>
    </GallerySection>
  );
}
