/** What a failed verification tells the person, and what it offers next. */
export type VerificationFailure = "alreadyVerified" | "unknownUser" | "resend";

export function verificationFailure(errorText: string): VerificationFailure {
  if (errorText.includes("Link used")) return "alreadyVerified";
  if (errorText.includes("No such user")) return "unknownUser";
  return "resend";
}
