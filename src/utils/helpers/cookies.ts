/**
 * The raw (not decoded) value of the cookie with exactly this name, or `undefined` when the
 * name is absent or occurs more than once.
 */
export function getCookie(name: string, cookies: string = document.cookie): string | undefined {
  const values = cookies
    .split(";")
    .map((pair) => pair.trimStart())
    .filter((pair) => pair.startsWith(`${name}=`))
    .map((pair) => pair.slice(name.length + 1));
  return values.length === 1 ? values[0] : undefined;
}

/** Whether a user is signed in: the service keeps the "user" cookie while one is. */
export function isSignedIn(cookies: string = document.cookie): boolean {
  return getCookie("user", cookies) !== undefined;
}
