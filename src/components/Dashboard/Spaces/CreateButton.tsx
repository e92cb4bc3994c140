import { useTranslation } from "react-i18next";
import { DropdownMenu, Icon, qvPlus, type IconDrawing } from "~/tindral";

import { isSignedIn } from "../../../utils/helpers/cookies";
import { useDashboardStore } from "../../stores";

interface CreateEntry {
  key: string;
  label: string;
  icon: IconDrawing;
  perform: () => void;
}

/**
 * The sidebar's "Create" menu. Each area adds its own entries here (the current category's
 * first) once its form exists.
 */
function useCreateEntries(): CreateEntry[] {
  const { t } = useTranslation();
  const setModal = useDashboardStore((state) => state.setModal);
  return [
    {
      key: "space",
      label: t("spaces.new_space"),
      icon: qvPlus,
      perform: () => setModal("project"),
    },
  ];
}

export function CreateButton() {
  const { t } = useTranslation();
  const entries = useCreateEntries();
  if (!isSignedIn()) return null;
  return (
    <DropdownMenu>
      <DropdownMenu.Trigger className="create-button">
        <Icon icon={qvPlus} size="small" />
        {t("spaces.create")}
      </DropdownMenu.Trigger>
      <DropdownMenu.Content position="bottom" className="create-menu">
        {entries.map((entry) => (
          <DropdownMenu.Item key={entry.key} onSelect={entry.perform}>
            <Icon icon={entry.icon} size="small" />
            {entry.label}
          </DropdownMenu.Item>
        ))}
      </DropdownMenu.Content>
    </DropdownMenu>
  );
}
