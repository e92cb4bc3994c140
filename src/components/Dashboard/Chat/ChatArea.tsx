/** Chat; its content arrives with its feature. */
export default function ChatArea() {
  return (
    <section className="dashboard-area" aria-label="Chat">
      <h2>Chat</h2>
    </section>
  );
}
