import { useId, type ReactNode } from "react";

/** One page of the profile area under its heading. */
export function ProfilePage({ title, children }: { title: string; children?: ReactNode }) {
  const headingId = useId();
  return (
    <section className="profile-page" aria-labelledby={headingId}>
      <h2 id={headingId}>{title}</h2>
      {children}
    </section>
  );
}
