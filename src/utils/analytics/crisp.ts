import { useEffect } from "react";
import { readOutsideServicesConfig } from "../startup/config/outside-services";
import { runWhenIdle } from "../startup/run-when-idle";

export const CRISP_SCRIPT_ID = "crisp-chat-script";
const CRISP_SCRIPT_URL = "https://client.crisp.chat/l.js";

declare global {
  interface Window {
    $crisp?: unknown[][];
    CRISP_WEBSITE_ID?: string;
  }
}

/** The chat's command queue, created hidden, before its code loads. */
export function prepareSupportChat(websiteId: string): boolean {
  if (!websiteId) return false;
  window.$crisp ??= [];
  window.$crisp.push(["do", "chat:hide"]);
  window.CRISP_WEBSITE_ID = websiteId;
  return true;
}

/** Adds the chat's loader once per page; nothing without a website id. */
export function loadSupportChat(websiteId: string, doc: Document = document): boolean {
  if (!websiteId || doc.getElementById(CRISP_SCRIPT_ID)) return false;
  const script = doc.createElement("script");
  script.id = CRISP_SCRIPT_ID;
  script.src = CRISP_SCRIPT_URL;
  script.async = true;
  doc.head.appendChild(script);
  return true;
}

/** Shows and opens the support chat ("Live Support"). */
export function openSupportChat(): void {
  window.$crisp?.push(["do", "chat:show"], ["do", "chat:open"]);
}

const websiteId = readOutsideServicesConfig().crispWebsiteId;
prepareSupportChat(websiteId);

/** Whether the deployment has a support chat ("Live Support" shows only then). */
export function isSupportChatConfigured(): boolean {
  return websiteId !== "";
}

/** Mounted by the dashboard: loads the chat when the page is idle. */
export function useCrisp() {
  useEffect(() => runWhenIdle(() => loadSupportChat(websiteId), 10_000), []);
  return { isAvailable: websiteId !== "", openSupportChat };
}
