import { useTranslation } from "react-i18next";
import { findSidebarTheme, Icon, qvCheck, SIDEBAR_THEMES } from "~/tindral";

/** The sidebar themes as swatches of their main colour; the chosen one bordered and checked. */
export function SidebarThemePicker({
  chosen,
  onChoose,
}: {
  chosen: string;
  onChoose: (themeId: string) => void;
}) {
  const { t } = useTranslation();
  const chosenId = findSidebarTheme(chosen).id;
  return (
    <div className="theme-picker" role="radiogroup" aria-label={t("account_page.sidebar_theme")}>
      {SIDEBAR_THEMES.map((theme) => {
        const selected = theme.id === chosenId;
        return (
          <button
            key={theme.id}
            type="button"
            role="radio"
            aria-checked={selected}
            className="theme-picker__swatch"
            data-selected={selected || undefined}
            onClick={() => !selected && onChoose(theme.id)}
          >
            <span className="theme-picker__colour" style={{ background: theme.main }}>
              {selected && <Icon icon={qvCheck} size="medium" color="white" />}
            </span>
            <span className="theme-picker__name">{t(`sidebar_themes.${theme.id}`)}</span>
          </button>
        );
      })}
    </div>
  );
}
