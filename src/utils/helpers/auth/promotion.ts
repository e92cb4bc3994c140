// GraphQL's Int is a signed 32-bit number; anything outside is no referral at all.
const INT_MAX = 2 ** 31 - 1;
const INT_MIN = -(2 ** 31);

/**
 * The referral number of a sign-up link: the query parameter "promotion", or else "ref", as an
 * integer; `undefined` when absent or not a number.
 */
export function parsePromotion(search: string): number | undefined {
  const params = new URLSearchParams(search);
  const text = params.get("promotion") || params.get("ref");
  if (!text) return undefined;
  const value = Number.parseInt(text, 10);
  if (!Number.isInteger(value) || value > INT_MAX || value < INT_MIN) return undefined;
  return value;
}
