// The makers' public pages; deployment values.
export const PUBLIC_WEBSITE = "https://quorvia.com";
export const TERMS_PAGE = `${PUBLIC_WEBSITE}/terms`;
export const PRIVACY_PAGE = `${PUBLIC_WEBSITE}/privacy`;
