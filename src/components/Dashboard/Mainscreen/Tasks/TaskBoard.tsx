/** Tasks; its content arrives with its feature. */
export default function TaskBoard() {
  return (
    <section className="dashboard-area" aria-label="Tasks">
      <h2>Tasks</h2>
    </section>
  );
}
