-- Live events recorded with the change they announce, read back in sequence order.
-- AUTOINCREMENT: a sequence number is never handed out twice, even after pruning.
CREATE TABLE events (
  sequence INTEGER PRIMARY KEY AUTOINCREMENT,
  topic TEXT NOT NULL,
  payload TEXT NOT NULL,
  recorded_at INTEGER NOT NULL
);
CREATE INDEX events_by_time ON events (recorded_at);
