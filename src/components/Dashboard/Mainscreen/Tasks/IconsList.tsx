import { useTranslation } from "react-i18next";

import { StateIcon, STATE_ICON_COUNT } from "./StateIcon";

/** The twelve state icons, three to a row; picking one calls back with its number. */
export function IconsList({ onPick }: { onPick: (icon: number) => void }) {
  const { t } = useTranslation();
  return (
    <div className="icons-list" role="group" aria-label={t("board.menu.edit_icon")}>
      {Array.from({ length: STATE_ICON_COUNT }, (_, i) => i + 1).map((icon) => (
        <button
          key={icon}
          type="button"
          className="icons-list__choice"
          aria-label={t("board.pick_icon", { n: icon })}
          onClick={() => onPick(icon)}
        >
          <StateIcon icon={icon} size="medium" shadow />
        </button>
      ))}
    </div>
  );
}
