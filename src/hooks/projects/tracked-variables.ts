/**
 * A space form's variables as analytics gets them: a logo is a picture's whole data URL, so
 * only whether one was set goes along.
 */
export function trackedSpaceVariables<T extends { logo?: string | null }>(
  variables: T,
): Omit<T, "logo"> & { logo?: boolean } {
  const { logo, ...rest } = variables;
  return logo === undefined ? rest : { ...rest, logo: !!logo };
}
