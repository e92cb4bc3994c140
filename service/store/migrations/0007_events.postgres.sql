-- Live events recorded with the change they announce, read back in sequence order by every
-- instance (see store/postgres/pg_events.h for why numbers follow commit order).
CREATE TABLE events (
  sequence BIGSERIAL PRIMARY KEY,
  topic TEXT NOT NULL,
  payload TEXT NOT NULL,
  recorded_at BIGINT NOT NULL
);
CREATE INDEX events_by_time ON events (recorded_at);
