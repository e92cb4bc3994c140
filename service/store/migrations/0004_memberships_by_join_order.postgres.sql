-- A team's members in the order they joined, read straight from the index.
CREATE INDEX memberships_by_team_joined ON memberships(team_id, created_at, user_id);
