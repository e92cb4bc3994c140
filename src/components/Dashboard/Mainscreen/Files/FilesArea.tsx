/** Files; its content arrives with its feature. */
export default function FilesArea() {
  return (
    <section className="dashboard-area" aria-label="Files">
      <h2>Files</h2>
    </section>
  );
}
