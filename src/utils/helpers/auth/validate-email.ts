// Local part: dot-separated runs of characters other than <>()[]\.,;:@" and white space, or any
// quoted text. Domain: a bracketed dotted IPv4 address, or labels ending in two or more letters.
const EMAIL_PATTERN =
  /^(([^<>()[\]\\.,;:\s@"]+(\.[^<>()[\]\\.,;:\s@"]+)*)|(".+"))@((\[[0-9]{1,3}\.[0-9]{1,3}\.[0-9]{1,3}\.[0-9]{1,3}])|(([a-z0-9-]+\.)+[a-z]{2,}))$/;

/** Whether the text looks like an e-mail address (letter case does not matter). */
export function validateEmail(email: string): boolean {
  return EMAIL_PATTERN.test(email.toLowerCase());
}
