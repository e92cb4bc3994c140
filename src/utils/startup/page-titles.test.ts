import { describe, expect, it } from "vitest";
import { pageTitleFor } from "./page-titles";

describe("pageTitleFor", () => {
  it.each([
    ["/signin", "Sign In"],
    ["/signin/extra", "Platform"],
    ["/signup/forgot", "Forgot Password"],
    ["/signup/recover", "Recover Password"],
    ["/signup/finish", "Signup Finish"],
    ["/signup/verify", "Verify Email"],
    ["/signup/invite/p1/u2", "Signup Invite"],
    ["/signup/user/u/abc", "Signup User"],
    ["/meetingroom/daily", "Meetingroom"],
    ["/share/media/f1", "Share Media"],
    ["/share/doc/d1", "Share Doc"],
    ["/doceditor/d1", "Doc Editor"],
    ["/redirect", "Redirect"],
    ["/mobile/open", "Redirect"],
    ["/overview", "Platform"],
    ["/p1/tasks", "Platform"],
  ])("%s is %j", (path, title) => {
    expect(pageTitleFor(path)).toBe(title);
  });
});
