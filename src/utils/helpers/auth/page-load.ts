/** Leaves the client for another address as a new page load (the session cookies go along). */
export function loadPage(address: string): void {
  window.location.assign(address);
}
