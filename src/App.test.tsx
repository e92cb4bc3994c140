import { ApolloClient, ApolloLink, InMemoryCache } from "@apollo/client";
import { render, screen } from "@testing-library/react";
import { of } from "rxjs";
import { describe, expect, it } from "vitest";
import { dispatchToast } from "~/tindral";
import { App } from "./App";
import { holdEarlyToasts } from "./utils/startup/hold-early-toasts";

describe("App", () => {
  it("shows the toasts raised while the page booted", async () => {
    const release = holdEarlyToasts();
    dispatchToast({ variant: "info", title: "", description: "getTasks is not available yet" });
    const client = new ApolloClient({
      link: new ApolloLink(() => of({ data: null })),
      cache: new InMemoryCache(),
    });
    render(<App client={client} onProvidersReady={release} />);
    expect(await screen.findByText("getTasks is not available yet")).toBeTruthy();
    expect(
      await screen.findByRole("heading", { name: "Sign in to your account" }, { timeout: 4_000 }),
    ).toBeTruthy();
  });
});
