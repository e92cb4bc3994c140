import type { ReactNode } from "react";

/** One component's specimens under its name. */
export function GallerySection({ title, children }: { title: string; children: ReactNode }) {
  const id = `kit-${title.toLowerCase().replace(/[^a-z0-9]+/g, "-")}`;
  return (
    <section className="kit-gallery__section" aria-labelledby={id}>
      <h2 id={id}>{title}</h2>
      {children}
    </section>
  );
}

/** A labelled row of specimens. */
export function Row({ label, children }: { label?: string; children: ReactNode }) {
  return (
    <div className="kit-gallery__row">
      {label && <span className="kit-gallery__label">{label}</span>}
      <div className="kit-gallery__items">{children}</div>
    </div>
  );
}
