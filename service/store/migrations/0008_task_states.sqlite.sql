-- Task states: the columns of a project's board. position orders them (ascending, ties in the
-- order they were made: the rowid); icon, 1 to 12, picks the picture and colour.
CREATE TABLE task_states (
  id TEXT PRIMARY KEY NOT NULL,
  project_id TEXT NOT NULL REFERENCES projects(id) ON DELETE CASCADE,
  value TEXT NOT NULL,
  position INTEGER NOT NULL,
  icon INTEGER NOT NULL
);
CREATE INDEX task_states_by_project ON task_states(project_id, position);

-- Every project made before states existed gets the three a new project gets.
INSERT INTO task_states (id, project_id, value, position, icon)
SELECT lower(hex(randomblob(12))), p.id, d.value, d.position, d.icon
FROM projects p
CROSS JOIN (SELECT 'Backlog' AS value, 1 AS position, 9 AS icon
            UNION ALL SELECT 'In Progress', 2, 8
            UNION ALL SELECT 'Completed', 3, 4) d
ORDER BY p.rowid, d.position;
