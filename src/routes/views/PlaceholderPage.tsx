import type { ReactNode } from "react";
import "./PlaceholderPage.css";

/** The frame of a page whose content is still being built. */
export function PlaceholderPage({ title, children }: { title: string; children?: ReactNode }) {
  return (
    <main className="placeholder-page">
      <img src="/logo.svg" alt="" width={48} height={48} />
      <h1>{title}</h1>
      {children}
    </main>
  );
}
