export * from "./use-dashboard-store";
export * from "./use-chat-store";
export * from "./use-timer-store";
export * from "./use-collapsed-columns-store";
