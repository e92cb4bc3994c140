-- When the user's password last changed (or was reset), in milliseconds since the epoch: access
-- tokens issued before it no longer count. 0: never changed since the column came.
ALTER TABLE users ADD COLUMN credentials_changed_ms INTEGER NOT NULL DEFAULT 0;

-- Invitation links are tokens of their own purpose: every invitation mail has its own link,
-- and a new one leaves the earlier ones working. SQLite changes a CHECK only by rebuilding the
-- table.
CREATE TABLE account_tokens_next (
  token_hash TEXT PRIMARY KEY NOT NULL,
  user_id TEXT NOT NULL REFERENCES users(id) ON DELETE CASCADE,
  purpose TEXT NOT NULL CHECK (purpose IN ('verify', 'reset', 'invite')),
  expires_at INTEGER NOT NULL,
  used_at INTEGER
);
INSERT INTO account_tokens_next (token_hash, user_id, purpose, expires_at, used_at)
  SELECT token_hash, user_id, purpose, expires_at, used_at FROM account_tokens;
DROP TABLE account_tokens;
ALTER TABLE account_tokens_next RENAME TO account_tokens;
CREATE INDEX account_tokens_by_user ON account_tokens(user_id, purpose);
