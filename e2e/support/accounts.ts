// Accounts made straight through the service's API, for tests that start signed in.
import type { Page } from "playwright-core";

export interface ApiSession {
  userId: string;
  teamId: string;
  accessToken: string;
  /** The session cookies as a Cookie header value. */
  cookies: string;
}

export interface GraphqlAnswer {
  data: Record<string, unknown>;
  setCookies: string[];
}

/** One GraphQL request; service errors are thrown. */
export async function graphqlRequest(
  serviceUrl: string,
  query: string,
  variables: Record<string, unknown> = {},
  cookies = "",
): Promise<GraphqlAnswer> {
  const response = await fetch(`${serviceUrl}/graphql`, {
    method: "POST",
    headers: { "content-type": "application/json", cookie: cookies },
    body: JSON.stringify({ query, variables }),
  });
  const body = (await response.json()) as { data?: Record<string, unknown>; errors?: unknown[] };
  if (body.errors) throw new Error(`${query.slice(0, 60)}: ${JSON.stringify(body.errors)}`);
  return { data: body.data ?? {}, setCookies: response.headers.getSetCookie() };
}

export interface Mail {
  to: string;
  subject: string;
  body: string;
  link: string | null;
}

/** The service's local outbox for one address, oldest first (the service needs --dev-mail). */
export async function mailsTo(serviceUrl: string, email: string): Promise<Mail[]> {
  const response = await fetch(`${serviceUrl}/api/dev/mail?to=${encodeURIComponent(email)}`);
  const { mails } = (await response.json()) as { mails: Mail[] };
  return mails;
}

/** The token of the newest mailed link to `email`, read from the service's outbox. */
export async function mailedToken(serviceUrl: string, email: string): Promise<string> {
  const outbox = await (
    await fetch(`${serviceUrl}/api/dev/mail?to=${encodeURIComponent(email)}`)
  ).text();
  const tokens = [...outbox.matchAll(/[?&]token=([^&"\\\s]+)/g)];
  if (tokens.length === 0) throw new Error(`no mailed link for ${email} in ${outbox}`);
  return decodeURIComponent(tokens[tokens.length - 1][1]);
}

/** Signs up and confirms an account (the service needs --dev-mail); returns its session. */
export async function signUpByApi(
  serviceUrl: string,
  email: string,
  password: string,
  firstname: string,
): Promise<ApiSession> {
  await graphqlRequest(
    serviceUrl,
    "mutation ($email: String, $password: String, $firstname: String) { setUserBasic(email: $email, password: $password, firstname: $firstname) { token } }",
    { email, password, firstname },
  );
  const { data, setCookies } = await graphqlRequest(
    serviceUrl,
    "query ($email: String!, $token: String!) { verifyAccount(email: $email, token: $token) { token user { id team { id } } } }",
    { email, token: await mailedToken(serviceUrl, email) },
  );
  const verified = data.verifyAccount as {
    token: string;
    user: { id: string; team: { id: string } };
  };
  return {
    userId: verified.user.id,
    teamId: verified.user.team.id,
    accessToken: verified.token,
    cookies: setCookies.map((line) => line.split(";")[0]).join("; "),
  };
}

/**
 * Signs up and confirms an address from inside the page (the service needs --dev-mail), so the
 * session cookies land in the page's browser exactly as a person's would.
 */
export async function signUpInPage(
  page: Page,
  email: string,
  password: string,
  firstname: string,
): Promise<void> {
  const token = await page.evaluate(
    async ({ email, password, firstname }) => {
      const graphql = (query: string, variables: Record<string, string>) =>
        fetch("/graphql", {
          method: "POST",
          headers: { "content-type": "application/json" },
          body: JSON.stringify({ query, variables }),
        }).then((response) => response.json());
      await graphql(
        "mutation SetUserBasic($email: String, $password: String, $firstname: String) { setUserBasic(email: $email, password: $password, firstname: $firstname) { token } }",
        { email, password, firstname },
      );
      const outbox = await fetch(`/api/dev/mail?to=${encodeURIComponent(email)}`).then((r) =>
        r.text(),
      );
      const link = /[?&]token=([^&"\\\s]+)/.exec(outbox);
      if (!link) throw new Error(`no confirmation link in ${outbox}`);
      const verified = await graphql(
        "query VerifyAccount($email: String!, $token: String!) { verifyAccount(email: $email, token: $token) { token } }",
        { email, token: decodeURIComponent(link[1]) },
      );
      return verified.data?.verifyAccount?.token ?? JSON.stringify(verified.errors);
    },
    { email, password, firstname },
  );
  if (!/\./.test(token)) throw new Error(`signing up ${email} failed: ${token}`);
}

/**
 * Completes the account that a team invitation created, from inside the page, as the mailed
 * link's sign-up page does: the session cookies land in the page's browser and the inviting
 * team becomes the current one. `link` is the mailed link (relative or absolute).
 */
export async function acceptInvitationInPage(
  page: Page,
  link: string,
  person: { email: string; password: string; firstname: string; lastname: string },
): Promise<void> {
  const url = new URL(link, page.url());
  const id = url.pathname.split("/").pop();
  const token = url.searchParams.get("token");
  if (!id || !token) throw new Error(`not an invitation link: ${link}`);
  const answer = await page.evaluate(
    async (variables) => {
      const response = await fetch("/graphql", {
        method: "POST",
        headers: { "content-type": "application/json" },
        body: JSON.stringify({
          query:
            "mutation EdiUserBasic($id: ID!, $firstname: String!, $lastname: String!, $email: String!, $password: String!, $token: String) { ediUserBasic(id: $id, firstname: $firstname, lastname: $lastname, email: $email, password: $password, token: $token) { token } }",
          variables,
        }),
      });
      return response.json();
    },
    { id, token, ...person },
  );
  if (!answer.data?.ediUserBasic?.token) {
    throw new Error(
      `accepting the invitation for ${person.email} failed: ${JSON.stringify(answer)}`,
    );
  }
}
