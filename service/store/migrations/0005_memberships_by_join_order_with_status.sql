-- A team's list now says, for each person, whether they joined or are only invited: the index
-- carries the status, so listing a team still reads nothing but the index.
DROP INDEX memberships_by_team_joined;
CREATE INDEX memberships_by_team_joined ON memberships(team_id, created_at, user_id, status);
