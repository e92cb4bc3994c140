-- Accounts, teams and their members, invitations, sessions and the local mail outbox.
CREATE TABLE teams (
  id TEXT PRIMARY KEY NOT NULL,
  name TEXT NOT NULL DEFAULT '',
  logo TEXT,
  url TEXT UNIQUE,
  author_id TEXT,
  ambient_answers BOOLEAN NOT NULL DEFAULT FALSE,
  brain_mention BOOLEAN NOT NULL DEFAULT FALSE,
  reports_ai BOOLEAN NOT NULL DEFAULT FALSE,
  created_at TEXT NOT NULL
);

-- state: 'invited' (made by an invitation, never completed), 'unverified' (signed up, e-mail
-- not confirmed yet) or 'active'. password_hash is an Argon2id string, NULL when there is none.
-- An address has one account whatever its case: the unique index is on lower(email), and
-- lookups compare lower(email).
CREATE TABLE users (
  id TEXT PRIMARY KEY NOT NULL,
  email TEXT NOT NULL,
  password_hash TEXT,
  state TEXT NOT NULL CHECK (state IN ('invited', 'unverified', 'active')),
  firstname TEXT NOT NULL DEFAULT '',
  lastname TEXT NOT NULL DEFAULT '',
  profile_img TEXT,
  login TEXT NOT NULL DEFAULT '',
  language TEXT,
  theme TEXT,
  role TEXT,
  description TEXT,
  currency TEXT,
  rate BIGINT,
  device_id TEXT,
  logged BOOLEAN NOT NULL DEFAULT FALSE,
  current_team_id TEXT REFERENCES teams(id) ON DELETE SET NULL,
  created_at TEXT NOT NULL,
  updated_at TEXT NOT NULL
);
CREATE UNIQUE INDEX users_by_email ON users (lower(email));

-- status: 'member' (listed in users) or 'invited' (listed only in invited).
CREATE TABLE memberships (
  team_id TEXT NOT NULL REFERENCES teams(id) ON DELETE CASCADE,
  user_id TEXT NOT NULL REFERENCES users(id) ON DELETE CASCADE,
  status TEXT NOT NULL CHECK (status IN ('member', 'invited')),
  created_at TEXT NOT NULL,
  PRIMARY KEY (team_id, user_id)
);
CREATE INDEX memberships_by_user ON memberships(user_id);

CREATE TABLE invitations (
  id TEXT PRIMARY KEY NOT NULL,
  team_id TEXT NOT NULL REFERENCES teams(id) ON DELETE CASCADE,
  user_id TEXT NOT NULL REFERENCES users(id) ON DELETE CASCADE,
  invited_by TEXT REFERENCES users(id) ON DELETE SET NULL,
  message TEXT,
  created_at TEXT NOT NULL
);

CREATE TABLE settings (
  id TEXT PRIMARY KEY NOT NULL,
  user_id TEXT NOT NULL REFERENCES users(id) ON DELETE CASCADE,
  name TEXT NOT NULL,
  active BOOLEAN NOT NULL,
  created_at TEXT NOT NULL,
  updated_at TEXT NOT NULL,
  UNIQUE (user_id, name)
);

-- Verification and password-reset links: only the SHA-256 of the token is kept.
CREATE TABLE account_tokens (
  token_hash TEXT PRIMARY KEY NOT NULL,
  user_id TEXT NOT NULL REFERENCES users(id) ON DELETE CASCADE,
  purpose TEXT NOT NULL CHECK (purpose IN ('verify', 'reset')),
  expires_at BIGINT NOT NULL,
  used_at BIGINT
);
CREATE INDEX account_tokens_by_user ON account_tokens(user_id, purpose);

-- Refresh tokens, hashed. A rotated token keeps working for a short grace window so that
-- several refreshes sent at once all succeed.
CREATE TABLE refresh_tokens (
  token_hash TEXT PRIMARY KEY NOT NULL,
  user_id TEXT NOT NULL REFERENCES users(id) ON DELETE CASCADE,
  expires_at BIGINT NOT NULL,
  rotated_at BIGINT,
  created_at BIGINT NOT NULL
);
CREATE INDEX refresh_tokens_by_user ON refresh_tokens(user_id);

CREATE TABLE outbox_mails (
  id BIGINT GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
  recipient TEXT NOT NULL,
  subject TEXT NOT NULL,
  body TEXT NOT NULL,
  link TEXT,
  created_at TEXT NOT NULL
);
