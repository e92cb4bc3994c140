import { ApolloClient, ApolloLink, InMemoryCache } from "@apollo/client";
import { ApolloProvider } from "@apollo/client/react";
import { render, screen, waitFor } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { StrictMode, type ReactNode } from "react";
import { MemoryRouter, Route, Routes, useLocation } from "react-router";
import { Observable } from "rxjs";
import { afterEach, describe, expect, it, vi } from "vitest";
import { SHOW_TOAST_EVENT } from "~/tindral";
import { loadPage } from "../../utils/helpers/auth/page-load";
import RecoverPasswordPage from "./RecoverPasswordPage";
import SignupInvitePage from "./SignupInvitePage";
import VerifyEmailPage from "./VerifyEmailPage";

vi.mock("../../utils/helpers/auth/page-load", () => ({ loadPage: vi.fn() }));

/** A service that answers each operation by name and counts what it was sent. */
function service(answers: Record<string, ApolloLink.Result>) {
  const sent: string[] = [];
  const link = new ApolloLink(
    (operation) =>
      new Observable((observer) => {
        const name = operation.operationName ?? "";
        sent.push(name);
        observer.next(answers[name] ?? { data: null, errors: [{ message: `no ${name}` }] });
        observer.complete();
      }),
  );
  return { sent, client: new ApolloClient({ link, cache: new InMemoryCache() }) };
}

function Address() {
  const { pathname, search } = useLocation();
  return <output data-testid="address">{pathname + search}</output>;
}

function renderStrict(client: ApolloClient, address: string, routes: ReactNode) {
  render(
    <StrictMode>
      <ApolloProvider client={client}>
        <MemoryRouter initialEntries={[address]}>
          <Routes>{routes}</Routes>
          <Address />
        </MemoryRouter>
      </ApolloProvider>
    </StrictMode>,
  );
}

const address = () => screen.getByTestId("address").textContent;

describe("pages opened from a link", () => {
  afterEach(() => {
    document.cookie = "user=; max-age=0; path=/";
    vi.restoreAllMocks();
  });

  it("verifies once, drops the token from the address and explains a used link", async () => {
    const { sent, client } = service({
      VerifyAccount: { data: { verifyAccount: null }, errors: [{ message: "Link used" }] },
    });
    renderStrict(
      client,
      "/signup/verify?email=ada%40quorvia.test&token=t0k&ref=3",
      <Route path="/signup/verify" element={<VerifyEmailPage />} />,
    );

    expect(await screen.findByText("Your account was already verified! Go to Login.")).toBeTruthy();
    expect(screen.getByRole("heading", { name: "Verification" })).toBeTruthy();
    expect(screen.getByRole("button", { name: "Login" })).toBeTruthy();
    expect(sent).toEqual(["VerifyAccount"]);
    expect(address()).toBe("/signup/verify?ref=3");
  });

  it("joins the invitation's project once for a signed-in member and lands on it", async () => {
    document.cookie = "user=u1; path=/";
    const toasts: unknown[] = [];
    const onToast = (event: Event) => toasts.push((event as CustomEvent).detail);
    window.addEventListener(SHOW_TOAST_EVENT, onToast);
    const { sent, client } = service({
      GetProjectBasic: {
        data: {
          getProjectBasic: {
            __typename: "Project",
            id: "p1",
            name: "Apollo",
            logo: null,
            color: null,
          },
        },
      },
      JoinProject: { data: { joinProject: { __typename: "Project", id: "p1" } } },
    });
    renderStrict(
      client,
      "/signup/invite/p1/u9",
      <>
        <Route path="/signup/invite/:project/:invited?" element={<SignupInvitePage />} />
        <Route path="/:project" element={<p>project page</p>} />
      </>,
    );

    await waitFor(() => expect(address()).toBe("/p1"));
    window.removeEventListener(SHOW_TOAST_EVENT, onToast);
    expect(sent.filter((name) => name === "JoinProject")).toHaveLength(1);
    expect(toasts).toEqual([
      {
        variant: "success",
        title: "Project joined",
        description: "You have been joined to the project",
      },
    ]);
  });

  it("shows the invitation's project and leaves a refused join where it is", async () => {
    const { client } = service({
      GetProjectBasic: {
        data: {
          getProjectBasic: {
            __typename: "Project",
            id: "p1",
            name: "Apollo",
            logo: null,
            color: null,
          },
        },
      },
    });
    document.cookie = "user=u1; path=/";
    renderStrict(
      client,
      "/signup/invite/p1",
      <Route path="/signup/invite/:project/:invited?" element={<SignupInvitePage />} />,
    );

    expect(
      await screen.findByText(
        'You\'ve been invited to join the "Apollo" project. Just log in to your Quorvia account or register to join!',
      ),
    ).toBeTruthy();
    expect(screen.getByRole("button", { name: "Enter Quorvia" })).toBeTruthy();
    await waitFor(() =>
      expect(screen.getByRole("button", { name: "Register New Account" })).toHaveProperty(
        "disabled",
        false,
      ),
    );
    expect(address()).toBe("/signup/invite/p1");
  });

  it("saves a new password only when both fields agree, then leaves the link behind", async () => {
    vi.spyOn(console, "debug").mockImplementation(() => {});
    const { sent, client } = service({
      UpdatePassword: {
        data: { updatePassword: { __typename: "Session", token: "a.b.c", user: null } },
      },
    });
    renderStrict(
      client,
      "/signup/recover?email=ada%40quorvia.test&token=t0k",
      <Route path="/signup/recover" element={<RecoverPasswordPage />} />,
    );
    const user = userEvent.setup();
    await waitFor(() => expect(address()).toBe("/signup/recover"));

    await user.type(screen.getByLabelText("Create a new password"), "new secret");
    await user.type(screen.getByLabelText("Confirm the new password"), "new secrte{Enter}");
    expect(await screen.findByText("Passwords do not match")).toBeTruthy();
    expect(sent).toEqual([]);

    await user.clear(screen.getByLabelText("Confirm the new password"));
    await user.type(screen.getByLabelText("Confirm the new password"), "new secret");
    await user.click(screen.getByRole("button", { name: "Update Password" }));
    expect(await screen.findByRole("heading", { name: "Password Updated!" })).toBeTruthy();
    expect(sent).toEqual(["UpdatePassword"]);
    expect(loadPage).toHaveBeenCalledWith(`${window.location.origin}/`);
  });
});
