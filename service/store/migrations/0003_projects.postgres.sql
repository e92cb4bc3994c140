-- Projects ("spaces") of a team and their members.
--
-- letter is the avatar text shown without a logo (the name's first character, upper case);
-- logo is an image address or ''. last_message is the creation time of the project
-- conversation's newest message, NULL until there is one. A personal project belongs to its
-- author alone: one per user and team. created_seq grows with each new project: the newest
-- has the largest.
CREATE TABLE projects (
  id TEXT PRIMARY KEY NOT NULL,
  team_id TEXT NOT NULL REFERENCES teams(id) ON DELETE CASCADE,
  name TEXT NOT NULL DEFAULT '',
  description TEXT NOT NULL DEFAULT '',
  logo TEXT NOT NULL DEFAULT '',
  color TEXT NOT NULL,
  letter TEXT NOT NULL DEFAULT '',
  is_personal BOOLEAN NOT NULL DEFAULT FALSE,
  author_id TEXT REFERENCES users(id) ON DELETE SET NULL,
  last_message TEXT,
  created_at TEXT NOT NULL,
  updated_at TEXT NOT NULL,
  created_seq BIGINT GENERATED ALWAYS AS IDENTITY
);
CREATE INDEX projects_by_team ON projects(team_id);
CREATE UNIQUE INDEX projects_personal_per_team ON projects(team_id, author_id)
  WHERE is_personal;

-- status: 'joined' (a member: sees and changes the project) or 'pending' (invited by address,
-- listed with isAuth false until they join through the invitation link).
-- Each member orders their own navigation list, so position lives here and not on the project:
-- 0 means "not placed yet" (unplaced projects sort last). viewed_at is when the member last
-- viewed the project's conversation (the project's `updated` for them).
CREATE TABLE project_members (
  project_id TEXT NOT NULL REFERENCES projects(id) ON DELETE CASCADE,
  user_id TEXT NOT NULL REFERENCES users(id) ON DELETE CASCADE,
  status TEXT NOT NULL CHECK (status IN ('joined', 'pending')),
  position DOUBLE PRECISION NOT NULL DEFAULT 0,
  invited_by TEXT REFERENCES users(id) ON DELETE SET NULL,
  viewed_at TEXT NOT NULL,
  created_at TEXT NOT NULL,
  PRIMARY KEY (project_id, user_id)
);
CREATE INDEX project_members_by_user ON project_members(user_id, status);
