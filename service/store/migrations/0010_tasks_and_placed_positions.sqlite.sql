-- Tasks: the cards of a project's board.
--
-- id_code is the task's number within its project, counted by projects.task_code_seq in the
-- transaction that inserts the task. state_id is the column it sits in. The three position_*
-- fields order it in the state, due-date and assignee groupings; user_position orders a subtask
-- within its parent. Every position is stored as sent (fractions, zero, negatives) and NULL
-- means "not placed". completed_at is set while the task is in a state named "completed".
-- yjs_state is the collaborative document as the client sent it (Base64), NULL until there is
-- one. last_message is when the task's conversation last changed; a new task starts with its
-- creation time.
ALTER TABLE projects ADD COLUMN task_code_seq INTEGER NOT NULL DEFAULT 0;

CREATE TABLE tasks (
  id TEXT PRIMARY KEY NOT NULL,
  project_id TEXT NOT NULL REFERENCES projects(id) ON DELETE CASCADE,
  state_id TEXT REFERENCES task_states(id) ON DELETE SET NULL,
  id_code INTEGER NOT NULL,
  name TEXT NOT NULL,
  color TEXT NOT NULL DEFAULT '',
  logo TEXT NOT NULL DEFAULT '',
  cover TEXT NOT NULL DEFAULT '',
  description TEXT,
  yjs_state TEXT,
  route TEXT,
  position_section REAL,
  position_duedate REAL,
  position_asignee REAL,
  user_position REAL,
  priority INTEGER,
  deadline TEXT,
  completed_at TEXT,
  length_minutes INTEGER NOT NULL DEFAULT 0,
  length_hours INTEGER NOT NULL DEFAULT 0,
  length_days INTEGER NOT NULL DEFAULT 0,
  length_weeks INTEGER NOT NULL DEFAULT 0,
  parent_task_id TEXT REFERENCES tasks(id) ON DELETE SET NULL,
  recurrent_frequency TEXT,
  recurrent_amount INTEGER,
  author_id TEXT REFERENCES users(id) ON DELETE SET NULL,
  last_message TEXT NOT NULL,
  created_at TEXT NOT NULL,
  updated_at TEXT NOT NULL,
  UNIQUE (project_id, id_code)
);
CREATE INDEX tasks_by_state ON tasks(state_id);
CREATE INDEX tasks_by_parent ON tasks(parent_task_id);

-- A task's assignees in the order they were given (the rowid).
CREATE TABLE task_assignees (
  task_id TEXT NOT NULL REFERENCES tasks(id) ON DELETE CASCADE,
  user_id TEXT NOT NULL REFERENCES users(id) ON DELETE CASCADE,
  PRIMARY KEY (task_id, user_id)
);
CREATE INDEX task_assignees_by_user ON task_assignees(user_id);

-- A member's place for a project in their navigation list: NULL is "not placed yet" (sorted
-- last); 0 is a real place, in front of 100. Until now 0 meant "not placed", so stored zeros
-- become NULL. SQLite changes a column's NOT NULL only by rebuilding the table.
CREATE TABLE project_members_next (
  project_id TEXT NOT NULL REFERENCES projects(id) ON DELETE CASCADE,
  user_id TEXT NOT NULL REFERENCES users(id) ON DELETE CASCADE,
  status TEXT NOT NULL CHECK (status IN ('joined', 'pending')),
  position REAL,
  invited_by TEXT REFERENCES users(id) ON DELETE SET NULL,
  viewed_at TEXT NOT NULL,
  created_at TEXT NOT NULL,
  PRIMARY KEY (project_id, user_id)
);
INSERT INTO project_members_next
  (project_id, user_id, status, position, invited_by, viewed_at, created_at)
  SELECT project_id, user_id, status, NULLIF(position, 0), invited_by, viewed_at, created_at
  FROM project_members ORDER BY rowid;
DROP TABLE project_members;
ALTER TABLE project_members_next RENAME TO project_members;
CREATE INDEX project_members_by_user ON project_members(user_id, status);
