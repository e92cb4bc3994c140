/** Documents; its content arrives with its feature. */
export default function DocsArea() {
  return (
    <section className="dashboard-area" aria-label="Documents">
      <h2>Documents</h2>
    </section>
  );
}
