// Two members of one team, each signed in in a browser of their own: A signs up and invites B by
// mail, and B completes the mailed invitation. For suites about what one member sees of another.
import type { Page } from "playwright-core";
import { acceptInvitationInPage, mailsTo, signUpInPage } from "./accounts";
import { PASSWORD } from "./constants";
import { graphqlInPage } from "./graphql-in-page";
import type { Browser } from "./browser";

export interface TwoMembers {
  pageA: Page;
  pageB: Page;
  memberA: string;
}

export const MEMBER_A = { email: "ada@quorvia.test", firstname: "Ada" };
export const MEMBER_B = { email: "bob@quorvia.test", firstname: "Bob", lastname: "Builder" };

/** Where the members meet: a service (one, or a balancer in front of several) and browsers. */
export interface MeetingPlace {
  readonly service: { readonly url: string };
  readonly browsers: readonly Browser[];
}

/** Sets up A and B in the first two browsers (the service needs --dev-mail). */
export async function setUpTwoMembers(workspace: MeetingPlace): Promise<TwoMembers> {
  const [browserA, browserB] = workspace.browsers;
  const pageA = await browserA.context.newPage();
  await pageA.goto(`${workspace.service.url}/signin`);
  await signUpInPage(pageA, MEMBER_A.email, PASSWORD, MEMBER_A.firstname);
  const me = await graphqlInPage(pageA, "{ getUser { id } }");
  const memberA = (me.getUser as { id: string }).id;
  await graphqlInPage(
    pageA,
    "mutation ($email: String, $text: String) { addUserTeam(email: $email, text: $text) { id } }",
    { email: MEMBER_B.email, text: "Join us" },
  );
  const mails = await mailsTo(workspace.service.url, MEMBER_B.email);
  const invitation = mails[mails.length - 1];
  if (!invitation?.link) throw new Error(`no invitation mailed to ${MEMBER_B.email}`);

  const pageB = await browserB.context.newPage();
  await pageB.goto(`${workspace.service.url}/signin`);
  await acceptInvitationInPage(pageB, invitation.link, { ...MEMBER_B, password: PASSWORD });
  return { pageA, pageB, memberA };
}
