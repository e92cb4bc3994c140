/** Meetings; its content arrives with its feature. */
export default function MeetsArea() {
  return (
    <section className="dashboard-area" aria-label="Meetings">
      <h2>Meetings</h2>
    </section>
  );
}
