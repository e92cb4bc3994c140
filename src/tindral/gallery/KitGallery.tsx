import { useState } from "react";
import { getThemeMode, setThemeMode, Switch, type ThemeMode } from "..";
import {
  BadgeSection,
  ButtonIconSection,
  ButtonSection,
  CheckboxSwitchSection,
  InputSection,
} from "./ControlsSections";
import { AvatarSection, DisclosureSection, ProgressSection } from "./DisplaySections";
import { IconsSection } from "./IconsSection";
import { DialogSection, MenuSection, ToastSection, TooltipPopoverSection } from "./OverlaySections";
import { SidebarThemesSection } from "./SidebarThemesSection";
import "./gallery.css";

/** Every component of the kit, for people picking one and for the end-to-end test. */
export function KitGallery() {
  const [mode, setMode] = useState<ThemeMode>(getThemeMode);
  const changeMode = (dark: boolean) => {
    const next: ThemeMode = dark ? "dark" : "light";
    setThemeMode(next);
    setMode(next);
  };
  return (
    <div className="kit-gallery">
      <header className="kit-gallery__header">
        <h1>Tindral</h1>
        <label className="kit-gallery__theme-switch">
          <Switch checked={mode === "dark"} onCheckedChange={changeMode} aria-label="Dark theme" />
          Dark theme
        </label>
      </header>
      <main className="kit-gallery__grid">
        <ButtonSection />
        <ButtonIconSection />
        <InputSection />
        <CheckboxSwitchSection />
        <BadgeSection />
        <AvatarSection />
        <DialogSection />
        <MenuSection />
        <TooltipPopoverSection />
        <ToastSection />
        <DisclosureSection />
        <ProgressSection />
        <SidebarThemesSection mode={mode} />
        <IconsSection />
      </main>
    </div>
  );
}
