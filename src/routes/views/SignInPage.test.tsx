import { ApolloClient, ApolloLink, InMemoryCache } from "@apollo/client";
import { ApolloProvider } from "@apollo/client/react";
import { render, screen, waitFor } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { MemoryRouter, Route, Routes } from "react-router";
import { Observable } from "rxjs";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { loadPage } from "../../utils/helpers/auth/page-load";
import { createErrorLink } from "../../utils/startup/apollo/error-link";
import SignInPage from "./SignInPage";

vi.mock("../../utils/helpers/auth/page-load", () => ({ loadPage: vi.fn() }));

interface Sent {
  operationName: string;
  variables: Record<string, unknown>;
}

/** A service that answers Login with the given result and records what it was sent. */
function serviceAnswering(result: ApolloLink.Result) {
  const sent: Sent[] = [];
  const link = new ApolloLink(
    (operation) =>
      new Observable((observer) => {
        sent.push({ operationName: operation.operationName ?? "", variables: operation.variables });
        observer.next(result);
        observer.complete();
      }),
  );
  return { sent, client: new ApolloClient({ link, cache: new InMemoryCache() }) };
}

/** A service that answers each operation by its name and records what it was sent. */
function scriptedService(answers: Record<string, ApolloLink.Result>) {
  const sent: Sent[] = [];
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
  return { sent, link };
}

const SIGNED_IN = {
  data: { login: { __typename: "Session", token: "a.b.c", user: { team: { url: "acme" } } } },
};

function renderPage(client: ApolloClient, address = "/signin") {
  render(
    <ApolloProvider client={client}>
      <MemoryRouter initialEntries={[address]}>
        <Routes>
          <Route path="/signin" element={<SignInPage />} />
        </Routes>
      </MemoryRouter>
    </ApolloProvider>,
  );
  return {
    email: screen.getByRole("textbox", { name: "Enter your email" }),
    password: screen.getByLabelText("Enter your password"),
    button: screen.getByRole("button", { name: "Sign In" }),
  };
}

describe("sign-in page", () => {
  beforeEach(() => {
    vi.spyOn(console, "debug").mockImplementation(() => {});
  });
  afterEach(() => {
    vi.mocked(loadPage).mockReset();
    vi.restoreAllMocks();
  });

  it("keeps the button off until both fields are filled and free of errors", async () => {
    const user = userEvent.setup();
    const { email, password, button } = renderPage(serviceAnswering(SIGNED_IN).client);
    expect(button).toHaveProperty("disabled", true);

    // Leaving an empty address says so; typing takes the message away.
    await user.click(email);
    await user.click(password);
    expect(screen.getByText("Email cannot be empty")).toBeTruthy();
    // The password's message waits while the address has one.
    await user.click(email);
    expect(screen.queryByText("Password cannot be empty")).toBeNull();
    await user.type(email, "ada@quorvia.test");
    expect(screen.queryByText("Email cannot be empty")).toBeNull();
    expect(screen.getByText("Password cannot be empty")).toBeTruthy();
    expect(button).toHaveProperty("disabled", true);

    await user.type(password, "secret");
    expect(screen.queryByText("Password cannot be empty")).toBeNull();
    expect(button).toHaveProperty("disabled", false);
  });

  it.each([
    ["No such user found", "Invalid email", "Enter your email"],
    ["Wrong password", "Invalid password", "Enter your password"],
    [
      "Too many attempts. Try again in a few minutes.",
      "Too many attempts. Try again in a few minutes.",
      "Enter your password",
    ],
  ])("shows the service's %j as %j under %j", async (serviceMessage, shown, field) => {
    const user = userEvent.setup();
    const { client } = serviceAnswering({
      data: { login: null },
      errors: [{ message: serviceMessage }],
    });
    const { email, password, button } = renderPage(client);
    await user.type(email, "ada@quorvia.test");
    await user.type(password, "secret");
    await user.click(button);

    const message = await screen.findByText(shown);
    expect(message.id).toBe(screen.getByLabelText(field).getAttribute("aria-describedby"));
    expect(button).toHaveProperty("disabled", true);
    expect(loadPage).not.toHaveBeenCalled();
  });

  it("shows a refusal once, in its field, and no toast beside it", async () => {
    const user = userEvent.setup();
    const toasts: string[] = [];
    const { sent, link: serviceLink } = scriptedService({
      Login: { data: { login: null }, errors: [{ message: "Wrong password" }] },
    });
    const client = new ApolloClient({
      link: ApolloLink.from([
        createErrorLink({
          refreshToken: () => Promise.resolve(),
          goToSignin: () => {},
          showError: (message) => toasts.push(message),
        }),
        serviceLink,
      ]),
      cache: new InMemoryCache(),
    });
    const { email, password, button } = renderPage(client);
    await user.type(email, "ada@quorvia.test");
    await user.type(password, "wrong");
    await user.click(button);
    await screen.findByText("Invalid password");
    expect(sent.map((operation) => operation.operationName)).toEqual(["Login"]);
    expect(toasts).toEqual([]);
  });

  it("offers to mail the confirmation again to an unconfirmed address", async () => {
    const user = userEvent.setup();
    const { sent, link } = scriptedService({
      Login: {
        data: { login: null },
        errors: [
          {
            message: "Confirm your e-mail address first",
            extensions: { code: "EMAIL_UNCONFIRMED" },
          },
        ],
      },
      ResendEmail: { data: { resendEmail: true } },
    });
    const { email, password, button } = renderPage(
      new ApolloClient({ link, cache: new InMemoryCache() }),
    );
    await user.type(email, "new@quorvia.test");
    await user.type(password, "right");
    await user.click(button);

    await screen.findByText(
      "Confirm your e-mail address first: open the link in the mail we sent you.",
    );
    // The password was right: nothing says otherwise.
    expect(screen.queryByText("Invalid password")).toBeNull();
    await user.click(screen.getByRole("button", { name: "Resend" }));
    await screen.findByText("We sent the confirmation mail again. Check your inbox.");
    expect(sent).toEqual([
      { operationName: "Login", variables: { email: "new@quorvia.test", password: "right" } },
      { operationName: "ResendEmail", variables: { email: "new@quorvia.test" } },
    ]);
    expect(loadPage).not.toHaveBeenCalled();
  });

  it("signs in on Enter anywhere on the page and opens the team's address", async () => {
    const user = userEvent.setup();
    const { sent, client } = serviceAnswering(SIGNED_IN);
    const { email, password } = renderPage(client, "/signin?ref=3&token=old");
    await user.type(email, "ada@quorvia.test");
    await user.type(password, "secret");
    await user.click(document.body);
    await user.keyboard("{Enter}");

    await waitFor(() => expect(loadPage).toHaveBeenCalledTimes(1));
    expect(sent).toEqual([
      { operationName: "Login", variables: { email: "ada@quorvia.test", password: "secret" } },
    ]);
    // A development origin stays where it is; the one-time token stays behind.
    expect(loadPage).toHaveBeenCalledWith(`${window.location.origin}/?ref=3`);
  });

  it("submits once on Enter in a field, even with the button still off", async () => {
    const user = userEvent.setup();
    const { sent, client } = serviceAnswering(SIGNED_IN);
    const { email, password } = renderPage(client);
    await user.type(email, "not-an-address{Enter}");
    expect(await screen.findByText("Email invalid")).toBeTruthy();
    expect(sent).toEqual([]);

    await user.clear(email);
    await user.type(email, "ada@quorvia.test");
    await user.type(password, "secret{Enter}");
    await waitFor(() => expect(loadPage).toHaveBeenCalledTimes(1));
    expect(sent).toHaveLength(1);
  });
});
