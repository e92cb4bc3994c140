// GraphQL from inside a page, so the request carries that page's own session cookies.
import type { Page } from "playwright-core";

/** One GraphQL request from inside the page, with its session; service errors are thrown. */
export async function graphqlInPage(
  page: Page,
  query: string,
  variables: Record<string, unknown> = {},
): Promise<Record<string, unknown>> {
  const answer = await page.evaluate(
    async ({ query, variables }) => {
      const response = await fetch("/graphql", {
        method: "POST",
        headers: { "content-type": "application/json" },
        body: JSON.stringify({ query, variables }),
      });
      return response.json();
    },
    { query, variables },
  );
  if (answer.errors) throw new Error(`${query.slice(0, 60)}: ${JSON.stringify(answer.errors)}`);
  return answer.data as Record<string, unknown>;
}
