export { EventNames, type EventName } from "./event-names";
export {
  clearTrackedEvents,
  getTrackedEvents,
  track,
  type EventProperties,
  type TrackedEvent,
} from "./track";
export { hashEmail } from "./hash-email";
export { useTracker, updateUser, updateTeam } from "./use-tracker";
export { useAnalytics, sendAuthEvent, sendVirtualPageview } from "./use-analytics";
export { initializeAnalytics, DATA_LAYER_NAME } from "./tag-manager";
export { useCrisp, openSupportChat, isSupportChatConfigured, CRISP_SCRIPT_ID } from "./crisp";
export type { AnalyticsTeam, AnalyticsUser, FeatureFlagUser } from "./statsig-user";
