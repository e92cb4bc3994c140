/** Profile; its content arrives with its feature. */
export default function ProfileArea() {
  return (
    <section className="dashboard-area" aria-label="Profile">
      <h2>Profile</h2>
    </section>
  );
}
