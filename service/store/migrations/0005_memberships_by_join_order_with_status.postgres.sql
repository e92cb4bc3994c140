-- The index carries each person's status, so listing a team reads nothing but the index.
DROP INDEX memberships_by_team_joined;
CREATE INDEX memberships_by_team_joined ON memberships(team_id, created_at, user_id)
  INCLUDE (status);
