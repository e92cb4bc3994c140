/** Joins the truthy class names; a caller's classes go last. */
export function cx(...names: Array<string | false | null | undefined>): string {
  return names.filter(Boolean).join(" ");
}
