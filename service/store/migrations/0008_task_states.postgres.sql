-- Task states: the columns of a project's board. position orders them (ascending, ties in the
-- order they were made: created_seq); icon, 1 to 12, picks the picture and colour.
CREATE TABLE task_states (
  id TEXT PRIMARY KEY NOT NULL,
  project_id TEXT NOT NULL REFERENCES projects(id) ON DELETE CASCADE,
  value TEXT NOT NULL,
  position INTEGER NOT NULL,
  icon INTEGER NOT NULL,
  created_seq BIGINT GENERATED ALWAYS AS IDENTITY
);
CREATE INDEX task_states_by_project ON task_states(project_id, position);

-- Every project made before states existed gets the three a new project gets.
INSERT INTO task_states (id, project_id, value, position, icon)
SELECT substr(md5(random()::text || clock_timestamp()::text || p.id || d.value), 1, 24), p.id,
       d.value, d.position, d.icon
FROM projects p
CROSS JOIN (VALUES ('Backlog', 1, 9), ('In Progress', 2, 8), ('Completed', 3, 4))
  AS d(value, position, icon)
ORDER BY p.created_seq, d.position;
