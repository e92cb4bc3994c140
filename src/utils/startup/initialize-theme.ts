import { setThemeMode } from "~/tindral";

/** Sign-in and sign-up pages are always light; elsewhere the stored dark-mode choice decides. */
export function initializeTheme(
  pathname: string = window.location.pathname,
  storage: Pick<Storage, "getItem"> = window.localStorage,
): void {
  const isAuthPage = pathname.startsWith("/signin") || pathname.startsWith("/signup");
  setThemeMode(!isAuthPage && storage.getItem("darkmode") === "true" ? "dark" : "light");
}
