export { isHost } from "./internals";
export { openWindow } from "./open-window";
export type { OpenWindowOptions, WindowMode } from "./window-options";
