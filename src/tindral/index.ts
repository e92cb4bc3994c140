// Each page imports the kit's global style sheet ("./styles/index.css") from its entry, so that
// importing this index has no side effect and brings along only the parts a module names.

export { Accordion, type AccordionProps } from "./components/Accordion";
export { Avatar, type AvatarProps, type AvatarSize, type AvatarVariant } from "./components/Avatar";
export { Badge, type BadgeProps, type BadgeSize, type BadgeVariant } from "./components/Badge";
export { Button, type ButtonProps, type ButtonSize, type ButtonVariant } from "./components/Button";
export {
  ButtonIcon,
  type ButtonIconProps,
  type ButtonIconSize,
  type ButtonIconVariant,
} from "./components/ButtonIcon";
export { Checkbox, type CheckboxProps } from "./components/Checkbox";
export { Collapsible, type CollapsibleTriggerProps } from "./components/Collapsible";
export { ContextMenu } from "./components/ContextMenu";
export { Dialog, type DialogContentProps, type DialogVariant } from "./components/Dialog";
export {
  DropdownMenu,
  type DropdownMenuContentProps,
  type DropdownMenuItemProps,
  type MenuVariant,
} from "./components/DropdownMenu";
export {
  Icon,
  ICON_COLORS,
  ICON_SIZES,
  type IconColor,
  type IconProps,
  type IconSize,
} from "./components/Icon";
export { Input, type InputProps } from "./components/Input";
export { Popover } from "./components/Popover";
export { Progress, type ProgressBarProps, type ProgressRingProps } from "./components/Progress";
export { Separator, type SeparatorProps } from "./components/Separator";
export { Skeleton, type SkeletonProps } from "./components/Skeleton";
export { Switch, type SwitchProps } from "./components/Switch";
export { Tabs } from "./components/Tabs";
export { Toast, type ToastProps, type ToastVariant } from "./components/Toast";
export { Tooltip, TOOLTIP_DELAY_MS } from "./components/Tooltip";

export * from "./icons";

export { ThemeProvider } from "./provider/ThemeProvider";
export {
  DialogContext,
  useDialog,
  type DialogButton,
  type DialogOptions,
  type DialogServices,
} from "./provider/dialog-context";
export {
  dismissToast,
  dispatchToast,
  DISMISS_TOAST_EVENT,
  SHOW_TOAST_EVENT,
} from "./provider/toast-events";
export {
  DEFAULT_TOAST_DURATION_MS,
  type ToastAction,
  type ToastOptions,
} from "./provider/toast-types";
export { PortalContainerContext, usePortalContainer } from "./portal-container";
export { useClipboard } from "./use-clipboard";
export { SENSITIVE_CLASS, SENSITIVE_SELECTOR } from "./sensitive";
export {
  colors,
  getThemeMode,
  radii,
  setThemeMode,
  shadows,
  sizes,
  type ColorToken,
  type ThemeMode,
} from "./theme";
export {
  DEFAULT_SIDEBAR_THEME_ID,
  findSidebarTheme,
  getSidebarThemeColors,
  SIDEBAR_THEMES,
  sidebarThemeStyle,
  type SidebarTheme,
  type SidebarThemeColors,
} from "./sidebar-themes";
export { cx } from "./class-names";
