import { describe, expect, it } from "vitest";
import { scrubBreadcrumb, scrubEvent } from "./scrub-addresses";

describe("scrubEvent", () => {
  it("removes tokens from the request, the transaction and the breadcrumbs", () => {
    const event = scrubEvent({
      request: {
        url: "https://app.quorvia.example/signup/verify?email=a%40b.c&token=secret",
        query_string: "email=a%40b.c&token=secret",
        headers: { "User-Agent": "x" },
      },
      transaction: "/signup/recover?token=secret",
      breadcrumbs: [
        { category: "navigation", data: { from: "/signin", to: "/signup/verify?token=secret" } },
        { category: "fetch", data: { url: "/graphql", method: "POST" } },
        { category: "console" },
      ],
    });
    expect(JSON.stringify(event)).not.toContain("secret");
    expect(event.request.url).toBe("https://app.quorvia.example/signup/verify?email=a%40b.c");
    expect(event.request.query_string).toBe("email=a%40b.c");
    expect(event.request.headers).toEqual({ "User-Agent": "x" });
    expect(event.breadcrumbs[1]).toEqual({
      category: "fetch",
      data: { url: "/graphql", method: "POST" },
    });
  });

  it("leaves events without addresses as they are", () => {
    const event = { message: "boom", request: undefined };
    const breadcrumb = { message: "x", data: undefined };
    expect(scrubEvent(event)).toEqual(event);
    expect(scrubBreadcrumb(breadcrumb)).toEqual(breadcrumb);
  });
});
