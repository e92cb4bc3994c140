import { afterEach, describe, expect, it } from "vitest";
import { CRISP_SCRIPT_ID, loadSupportChat, openSupportChat, prepareSupportChat } from "./crisp";

describe("support chat", () => {
  afterEach(() => {
    document.getElementById(CRISP_SCRIPT_ID)?.remove();
    delete window.$crisp;
    delete window.CRISP_WEBSITE_ID;
  });

  it("stays off without a website id: no queue, no script", () => {
    expect(prepareSupportChat("")).toBe(false);
    expect(loadSupportChat("")).toBe(false);
    expect(window.$crisp).toBeUndefined();
    expect(document.getElementById(CRISP_SCRIPT_ID)).toBeNull();
  });

  it("starts hidden, loads its script once, and opens on request", () => {
    prepareSupportChat("site-1");
    expect(window.CRISP_WEBSITE_ID).toBe("site-1");
    expect(loadSupportChat("site-1")).toBe(true);
    expect(loadSupportChat("site-1")).toBe(false);
    expect(document.querySelectorAll(`#${CRISP_SCRIPT_ID}`)).toHaveLength(1);
    expect((document.getElementById(CRISP_SCRIPT_ID) as HTMLScriptElement).async).toBe(true);
    openSupportChat();
    expect(window.$crisp).toEqual([
      ["do", "chat:hide"],
      ["do", "chat:show"],
      ["do", "chat:open"],
    ]);
  });
});
