import { ApolloClient, ApolloLink, InMemoryCache } from "@apollo/client";
import { ApolloProvider } from "@apollo/client/react";
import { render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { MemoryRouter, Route, Routes, useLocation } from "react-router";
import { Observable } from "rxjs";
import { afterEach, describe, expect, it, vi } from "vitest";
import { loadPage } from "../../utils/helpers/auth/page-load";
import SignupUserPage from "./SignupUserPage";

vi.mock("../../utils/helpers/auth/page-load", () => ({ loadPage: vi.fn() }));

describe("sign-up of an account made by an invitation", () => {
  afterEach(() => {
    vi.mocked(loadPage).mockReset();
    vi.restoreAllMocks();
    window.sessionStorage.clear();
  });

  it("fills the address read-only and shows the service's refusal in the form", async () => {
    vi.spyOn(console, "error").mockImplementation(() => {});
    const sent: { operationName: string; variables: Record<string, unknown> }[] = [];
    const link = new ApolloLink(
      (operation) =>
        new Observable((observer) => {
          sent.push({
            operationName: operation.operationName ?? "",
            variables: operation.variables,
          });
          observer.next(
            operation.operationName === "GetUserBasic"
              ? {
                  data: {
                    getUserBasic: { __typename: "User", id: "u5", email: "eve@quorvia.test" },
                  },
                }
              : { data: { ediUserBasic: null }, errors: [{ message: "Password too weak" }] },
          );
          observer.complete();
        }),
    );
    const client = new ApolloClient({ link, cache: new InMemoryCache() });
    render(
      <ApolloProvider client={client}>
        <MemoryRouter initialEntries={["/signup/user/u/u5?token=t0k&ref=7"]}>
          <Routes>
            <Route path="/signup/user/u/:user" element={<SignupUserPage />} />
          </Routes>
        </MemoryRouter>
      </ApolloProvider>,
    );
    const user = userEvent.setup();
    const email = screen.getByRole("textbox", { name: "Enter your email" });
    await vi.waitFor(() => expect(email).toHaveProperty("value", "eve@quorvia.test"));
    expect(email).toHaveProperty("readOnly", true);

    await user.type(screen.getByRole("textbox", { name: "Enter your full name" }), "eve  ADAMS");
    await user.type(screen.getByLabelText("Enter your password"), "pw");
    await user.click(screen.getByRole("button", { name: "Register New Account" }));

    expect(await screen.findByRole("alert")).toHaveProperty("textContent", "Password too weak");
    expect(sent.map((operation) => operation.operationName)).toEqual([
      "GetUserBasic",
      "EdiUserBasic",
    ]);
    // No availability check for an address the service already holds; the doubled space stays.
    expect(sent[1].variables).toEqual({
      id: "u5",
      firstname: "Eve",
      lastname: " Adams",
      email: "eve@quorvia.test",
      password: "pw",
      token: "t0k",
    });
    expect(loadPage).not.toHaveBeenCalled();
  });

  it("keeps the invitation's token for the tab, so that a reload still registers", async () => {
    const { sent, client } = invitationService({
      GetUserBasic: {
        data: { getUserBasic: { __typename: "User", id: "u5", email: "eve@quorvia.test" } },
      },
      EdiUserBasic: {
        data: {
          ediUserBasic: { __typename: "AuthPayload", token: "a.b.c", user: { id: "u5" } },
        },
      },
    });
    // The mailed link, then the same page reloaded: its address no longer has the token.
    const first = renderInvitation(client, "/signup/user/u/u5?token=t0k");
    await vi.waitFor(() => expect(first.location()).toBe("/signup/user/u/u5"));
    first.unmount();
    const reloaded = renderInvitation(client, "/signup/user/u/u5");
    const user = userEvent.setup();
    const email = screen.getByRole("textbox", { name: "Enter your email" });
    await vi.waitFor(() => expect(email).toHaveProperty("value", "eve@quorvia.test"));
    await user.type(screen.getByRole("textbox", { name: "Enter your full name" }), "Eve Adams");
    await user.type(screen.getByLabelText("Enter your password"), "pw");
    await user.click(screen.getByRole("button", { name: "Register New Account" }));

    await vi.waitFor(() => expect(loadPage).toHaveBeenCalledTimes(1));
    expect(sent.filter((operation) => operation.operationName === "GetUserBasic")).toEqual([
      { operationName: "GetUserBasic", variables: { id: "u5", token: "t0k" } },
      { operationName: "GetUserBasic", variables: { id: "u5", token: "t0k" } },
    ]);
    expect(sent.at(-1)).toMatchObject({
      operationName: "EdiUserBasic",
      variables: { id: "u5", token: "t0k" },
    });
    // Its work done, the token leaves the tab too.
    expect(window.sessionStorage.length).toBe(0);
    reloaded.unmount();
  });

  it("tells that a used invitation was used, with signing in as the way on", async () => {
    const { client } = invitationService({
      GetUserBasic: {
        data: { getUserBasic: null },
        errors: [
          {
            message: "This invitation was already used",
            extensions: { code: "INVITATION_USED" },
          },
        ],
      },
    });
    const page = renderInvitation(client, "/signup/user/u/u5?token=t0k");
    const user = userEvent.setup();
    await screen.findByRole("heading", { name: "This invitation was already used" });
    // No form to fill for an account that exists.
    expect(screen.queryByRole("textbox", { name: "Enter your email" })).toBeNull();
    await user.click(screen.getByRole("button", { name: "Sign In" }));
    await vi.waitFor(() => expect(page.location()).toBe("/signin"));
  });
});

type Answers = Record<string, ApolloLink.Result>;

/** A service that answers each operation by its name and records what it was sent. */
function invitationService(answers: Answers) {
  const sent: { operationName: string; variables: Record<string, unknown> }[] = [];
  const link = new ApolloLink(
    (operation) =>
      new Observable((observer) => {
        const name = operation.operationName ?? "";
        sent.push({ operationName: name, variables: operation.variables });
        const answer = answers[name];
        if (answer) observer.next(answer);
        else observer.error(new Error(`unexpected ${name}`));
        observer.complete();
      }),
  );
  return { sent, client: new ApolloClient({ link, cache: new InMemoryCache() }) };
}

/** The invitation's sign-up page at `address`; `location()` reads the page's current path. */
function renderInvitation(client: ApolloClient, address: string) {
  let pathname = "";
  function WhereAmI() {
    pathname = useLocation().pathname;
    return null;
  }
  const view = render(
    <ApolloProvider client={client}>
      <MemoryRouter initialEntries={[address]}>
        <WhereAmI />
        <Routes>
          <Route path="/signup/user/u/:user" element={<SignupUserPage />} />
          <Route path="/signin" element={<p>Sign-in page</p>} />
        </Routes>
      </MemoryRouter>
    </ApolloProvider>,
  );
  return { unmount: view.unmount, location: () => pathname };
}
