import { ApolloClient, ApolloLink, InMemoryCache } from "@apollo/client";
import { ApolloProvider } from "@apollo/client/react";
import { render, screen } from "@testing-library/react";
import { of } from "rxjs";
import { MemoryRouter, useLocation } from "react-router";
import { afterEach, describe, expect, it, vi } from "vitest";
import { SHOW_TOAST_EVENT } from "~/tindral";
import { useDashboardStore } from "../components/stores";
import { AppRoutes } from "./AppRoutes";

const DESKTOP = "Mozilla/5.0 (X11; Linux x86_64) Chrome/140";
const PHONE = "Mozilla/5.0 (iPhone; CPU iPhone OS 17_0 like Mac OS X)";
const USER_COOKIE = "user=%7B%22id%22%3A%22u1%22%2C%22teamId%22%3A%22t1%22%7D";

function Probe() {
  const { pathname, search } = useLocation();
  return <output data-testid="address">{pathname + search}</output>;
}

/** A service that knows no user. */
const client = new ApolloClient({
  link: new ApolloLink(() => of({ data: { getUser: null } })),
  cache: new InMemoryCache(),
});

function visit(address: string, { signedIn, mobile }: { signedIn: boolean; mobile: boolean }) {
  document.cookie = signedIn ? `${USER_COOKIE}; path=/` : "user=; max-age=0; path=/";
  vi.spyOn(navigator, "userAgent", "get").mockReturnValue(mobile ? PHONE : DESKTOP);
  render(
    <ApolloProvider client={client}>
      <MemoryRouter initialEntries={[address]}>
        <AppRoutes />
        <Probe />
      </MemoryRouter>
    </ApolloProvider>,
  );
}

const address = () => screen.getByTestId("address").textContent;

// Each view is a lazy chunk, transformed on its first import; a busy machine needs a while.
const LOADED = { timeout: 4_000 };

describe("route table", () => {
  afterEach(() => {
    document.cookie = "user=; max-age=0; path=/";
    vi.restoreAllMocks();
    useDashboardStore.setState({ slidebar: undefined, modal: undefined });
  });

  it.each([
    ["/signin?ref=mail", false, false, "/signin?ref=mail", "Sign in to your account"],
    ["/signin?ref=mail", true, false, "/overview?ref=mail", "Tasks"],
    ["/signin", true, true, "/signin", "Sign in to your account"],
    ["/signup/forgot?k=1", true, false, "/overview?k=1", "Tasks"],
    ["/signup/recover", false, false, "/signup/recover", "Set New Password"],
    ["/signup/finish", false, false, "/signup/finish", "Check your email"],
    ["/signup/verify", false, false, "/signup/verify", "Invalid verification link"],
    ["/?a=b", false, false, "/signin?a=b", "Sign in to your account"],
    ["/?a=b", true, false, "/overview?a=b", "Tasks"],
    ["/?a=b", true, true, "/redirect?a=b", "Open Quorvia"],
    ["/", false, true, "/redirect", "Open Quorvia"],
    ["/mobile/open", true, true, "/mobile/open", "Open Quorvia"],
    // The desktop hand-over moves straight on to "/", where the guards decide.
    ["/redirect?token=t&email=e&a=b", true, false, "/overview?a=b", "Tasks"],
    ["/signup/invite/p1", true, false, "/signup/invite/p1", "You've been invited to Quorvia"],
    ["/signup/user/u/abc", false, false, "/signup/user/u/abc", "Create a new account"],
    ["/signup/user/", false, false, "/signup/user/", "Create a new account"],
    ["/meetingroom/daily", false, false, "/meetingroom/daily", "Meetingroom"],
    ["/share/media/f1", false, false, "/share/media/f1", "Share Media"],
    ["/share/doc/d1", false, false, "/share/doc/d1", "Share Doc"],
    ["/doceditor", false, false, "/doceditor", "Doc Editor"],
    ["/p1/tasks?view=list", false, false, "/signin?view=list", "Sign in to your account"],
    ["/p1/tasks", true, false, "/p1/tasks", "Tasks"],
    ["/p1/docs/f1/d/doc1", false, false, "/p1/docs/f1/d/doc1", "Documents"],
    ["/chats/c1", false, false, "/chats/c1", "Chat"],
    ["/overview/profile/members", true, false, "/overview/profile/members", "Members"],
  ])(
    "%s (signed in: %s, mobile: %s) ends on %s showing %j",
    async (path, signedIn, mobile, end, heading) => {
      visit(path, { signedIn, mobile });
      expect(await screen.findByRole("heading", { name: heading }, LOADED)).toBeTruthy();
      expect(address()).toBe(end);
    },
  );

  it("shows the overview's sections in order", async () => {
    visit("/overview", { signedIn: true, mobile: false });
    await screen.findByRole("heading", { name: "Meetings" }, LOADED);
    const headings = screen.getAllByRole("heading").map((node) => node.textContent);
    expect(headings).toEqual(["Tasks", "Documents", "Files", "Meetings"]);
  });

  it.each([
    [
      "/p1/tasks?error=No%20access&view=list",
      [{ variant: "error", title: "Error: ", description: "No access" }],
      { slidebar: undefined, modal: undefined },
    ],
    [
      // A finished calendar sync opens the agenda and the calendar accounts dialog.
      "/overview?calendar=google",
      [{ variant: "info", title: "Calendar", description: " synced with success" }],
      { slidebar: "calendar", modal: { type: "syncCalendar" } },
    ],
  ])("reads the one-time parameters of %s and drops the query", async (path, expected, opened) => {
    const toasts: unknown[] = [];
    const onToast = (event: Event) => toasts.push((event as CustomEvent).detail);
    window.addEventListener(SHOW_TOAST_EVENT, onToast);
    visit(path, { signedIn: true, mobile: false });
    await screen.findByRole("heading", { name: "Tasks" }, LOADED);
    window.removeEventListener(SHOW_TOAST_EVENT, onToast);
    expect(toasts).toEqual(expected);
    expect(address()).toBe(path.split("?")[0]);
    const { slidebar, modal } = useDashboardStore.getState();
    expect({ slidebar, modal }).toEqual(opened);
    if (opened.slidebar) {
      expect(await screen.findByRole("region", { name: "Calendar" }, LOADED)).toBeTruthy();
    }
  });
});
