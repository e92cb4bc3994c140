-- Attempts counted by the rate limiters, shared by every instance on the database: one row
-- per attempt, of a kind of limit ("sign-in per address"...) and a key (the address, the
-- client).
CREATE TABLE rate_limit_attempts (
  kind TEXT NOT NULL,
  key TEXT NOT NULL,
  at BIGINT NOT NULL
);
CREATE INDEX rate_limit_attempts_by_key ON rate_limit_attempts(kind, key, at);
