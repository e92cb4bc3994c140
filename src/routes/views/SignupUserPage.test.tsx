import { ApolloClient, ApolloLink, InMemoryCache } from "@apollo/client";
import { ApolloProvider } from "@apollo/client/react";
import { render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { MemoryRouter, Route, Routes } from "react-router";
import { Observable } from "rxjs";
import { afterEach, describe, expect, it, vi } from "vitest";
import { loadPage } from "../../utils/helpers/auth/page-load";
import SignupUserPage from "./SignupUserPage";

vi.mock("../../utils/helpers/auth/page-load", () => ({ loadPage: vi.fn() }));

describe("sign-up of an account made by an invitation", () => {
  afterEach(() => {
    vi.mocked(loadPage).mockReset();
    vi.restoreAllMocks();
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
});
