import { describe, expect, it } from "vitest";
import { detectPlatform, isLocalhost, isMobile } from "./platform";

describe("detectPlatform", () => {
  it.each([
    ["Mozilla/5.0 (iPhone; CPU iPhone OS 17_0 like Mac OS X)", "ios", true],
    ["Mozilla/5.0 (IPAD; CPU OS 16_0 like Mac OS X)", "ios", true],
    ["Mozilla/5.0 (Linux; Android 14; Pixel 8)", "android", true],
    ["Mozilla/5.0 (X11; Linux x86_64) Chrome/140", "desktop", false],
    ["Mozilla/5.0 (Macintosh; Intel Mac OS X 14_0)", "desktop", false],
  ])("%s is %s", (userAgent, platform, mobile) => {
    expect(detectPlatform(userAgent)).toBe(platform);
    expect(isMobile(userAgent)).toBe(mobile);
  });
});

describe("isLocalhost", () => {
  const at = (origin: string) => ({ origin, hostname: new URL(origin).hostname });
  it.each([
    ["http://localhost:5173", true],
    ["http://127.0.0.1:8080", true],
    ["http://192.168.1.20", true],
    ["http://10.0.0.5", true],
    ["https://staging.quorvia.example", true],
    ["https://team.quorvia.example", false],
    ["https://quorvia.example", false],
  ])("%s: %s", (origin, expected) => {
    expect(isLocalhost(at(origin), ["staging.quorvia.example"])).toBe(expected);
  });
});
