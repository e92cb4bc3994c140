-- When the user's password last changed (or was reset), in milliseconds since the epoch: access
-- tokens issued before it no longer count. 0: never changed since the column came.
ALTER TABLE users ADD COLUMN credentials_changed_ms BIGINT NOT NULL DEFAULT 0;

-- Invitation links are tokens of their own purpose: every invitation mail has its own link,
-- and a new one leaves the earlier ones working.
ALTER TABLE account_tokens DROP CONSTRAINT account_tokens_purpose_check;
ALTER TABLE account_tokens ADD CONSTRAINT account_tokens_purpose_check
  CHECK (purpose IN ('verify', 'reset', 'invite'));
