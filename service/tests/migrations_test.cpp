#include "store/migrations.h"

#include <gtest/gtest.h>

#include "service_process.h"
#include "store/sqlite/shared_statements.h"
#include "store/sqlite/sqlite_store.h"

namespace quorvia::store {
namespace {

class MigrationsTest : public ::testing::Test {
 protected:
  void SetUp() override { dir_ = testing::make_temp_dir(); }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::filesystem::path database_file() const { return dir_ / "test.db"; }

  std::filesystem::path dir_;
};

TEST_F(MigrationsTest, OpensInWalModeWithForeignKeys) {
  SqliteDatabase db(database_file());
  EXPECT_EQ(db.journal_mode(), "wal");
  EXPECT_EQ(db.query_text("PRAGMA foreign_keys"), "1");
}

TEST_F(MigrationsTest, ReusedStatementsStartCleanAndNestedUsesStayApart) {
  SqliteDatabase db(database_file());
  db.execute("CREATE TABLE n (v INTEGER); INSERT INTO n VALUES (1), (2), (3);");
  const std::string_view kAbove = "SELECT v FROM n WHERE v > ? ORDER BY v";
  {
    // The same text while the first is still stepping: each reads its own rows.
    Statement outer = db.prepare(kAbove);
    outer.bind(1, std::int64_t{0});
    ASSERT_TRUE(outer.step());
    EXPECT_EQ(outer.column_int(0), 1);
    Statement inner = db.prepare(kAbove);
    inner.bind(1, std::int64_t{2});
    ASSERT_TRUE(inner.step());
    EXPECT_EQ(inner.column_int(0), 3);
    ASSERT_TRUE(outer.step());
    EXPECT_EQ(outer.column_int(0), 2);
  }
  // A reused statement starts from the first row and without the last use's bindings: an
  // unbound parameter is NULL, which matches no row.
  Statement again = db.prepare(kAbove);
  EXPECT_FALSE(again.step());
  // A half-read statement given back holds no read open: a write elsewhere commits.
  {
    Statement half_read = db.prepare("SELECT v FROM n");
    ASSERT_TRUE(half_read.step());
  }
  SqliteDatabase writer(database_file());
  writer.execute("INSERT INTO n VALUES (4)");
  EXPECT_EQ(db.query_text("SELECT count(*) FROM n"), "4");
}

TEST_F(MigrationsTest, AppliesEachMigrationOnceInOrder) {
  const Migration migrations[] = {
      {1, "first", "CREATE TABLE a (id INTEGER PRIMARY KEY);"},
      {2, "second", "CREATE TABLE b (id INTEGER PRIMARY KEY, a INTEGER REFERENCES a(id));"},
  };
  {
    SqliteDatabase db(database_file());
    EXPECT_EQ(apply_migrations(db, std::span(migrations).first(1)), 1);
  }
  SqliteDatabase db(database_file());
  EXPECT_EQ(apply_migrations(db, migrations), 1);
  EXPECT_EQ(apply_migrations(db, migrations), 0);
  EXPECT_EQ(schema_version(db), 2);
}

TEST_F(MigrationsTest, AFailingMigrationLeavesThePreviousVersion) {
  const Migration migrations[] = {
      {1, "good", "CREATE TABLE a (id INTEGER PRIMARY KEY);"},
      {2, "bad", "CREATE TABLE b (id INTEGER); INSERT INTO missing VALUES (1);"},
  };
  SqliteDatabase db(database_file());
  try {
    apply_migrations(db, migrations);
    FAIL() << "no error";
  } catch (const DatabaseError& error) {
    EXPECT_NE(std::string(error.what()).find("migration 2 (bad) failed"), std::string::npos);
  }
  EXPECT_EQ(schema_version(db), 1);
  EXPECT_FALSE(db.query_text("SELECT name FROM sqlite_master WHERE name = 'b'").has_value());
}

TEST_F(MigrationsTest, RefusesAGapInNumbering) {
  const Migration migrations[] = {{1, "one", "SELECT 1;"}, {3, "three", "SELECT 1;"}};
  SqliteDatabase db(database_file());
  EXPECT_THROW(apply_migrations(db, migrations), DatabaseError);
}

struct DialectCase {
  std::string name;
  std::vector<MigrationFile> files;
  // "version:sql" of each migration picked, or the error's start.
  std::vector<std::string> sqlite;
  std::vector<std::string> postgres;
};

std::vector<std::string> picked(std::span<const MigrationFile> files, Dialect dialect) {
  std::vector<std::string> described;
  try {
    const auto migrations = migrations_for(files, dialect);
    check_numbering(migrations);
    for (const Migration& migration : migrations) {
      described.push_back(std::to_string(migration.version) + ":" + std::string(migration.sql));
    }
  } catch (const DatabaseError& error) {
    const std::string message = error.what();
    described.push_back("error: " + message.substr(0, message.find(';')));
  }
  return described;
}

// NNNN_name.sql serves both dialects unless NNNN_name.<dialect>.sql exists for the number.
TEST(MigrationDialects, EachDialectPicksItsOwnFileElseTheSharedOne) {
  const std::vector<DialectCase> cases = {
      {"shared files serve both",
       {{1, "one", "", "A"}, {2, "two", "", "B"}},
       {"1:A", "2:B"},
       {"1:A", "2:B"}},
      {"a dialect file wins over the shared one",
       {{1, "one", "", "A"}, {2, "two", "", "B"}, {2, "two", "postgres", "PG-B"}},
       {"1:A", "2:B"},
       {"1:A", "2:PG-B"}},
      {"a dialect file needs no shared one",
       {{1, "one", "sqlite", "LITE-A"}, {1, "one", "postgres", "PG-A"}},
       {"1:LITE-A"},
       {"1:PG-A"}},
      {"a number only one dialect has is a gap in the other",
       {{1, "one", "", "A"}, {2, "two", "postgres", "PG-B"}, {3, "three", "", "C"}},
       {"error: migration 3 (three) is out of order"},
       {"1:A", "2:PG-B", "3:C"}},
      {"two files of one dialect for a number are refused",
       {{1, "one", "", "A"}, {1, "uno", "", "B"}},
       {"error: migration 1 has two files for the same dialect: one and uno"},
       {"error: migration 1 has two files for the same dialect: one and uno"}},
  };
  for (const DialectCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(picked(c.files, Dialect::sqlite), c.sqlite);
    EXPECT_EQ(picked(c.files, Dialect::postgres), c.postgres);
  }
}

TEST(MigrationDialects, TheBuiltinMigrationsReachTheSameVersionInEveryDialect) {
  const auto sqlite = builtin_migrations(Dialect::sqlite);
  const auto postgres = builtin_migrations(Dialect::postgres);
  EXPECT_NO_THROW(check_numbering(sqlite));
  EXPECT_NO_THROW(check_numbering(postgres));
  ASSERT_EQ(sqlite.size(), postgres.size());
  for (std::size_t i = 0; i < sqlite.size(); ++i) EXPECT_EQ(sqlite[i].name, postgres[i].name);
}

TEST_F(MigrationsTest, BuiltinMigrationsApplyToAFreshDatabase) {
  SqliteDatabase db(database_file());
  EXPECT_EQ(apply_migrations(db, builtin_migrations(Dialect::sqlite)),
            static_cast<int>(builtin_migrations(Dialect::sqlite).size()));
}

// Spaces made before boards had states get the three a new space starts with.
TEST_F(MigrationsTest, ProjectsMadeBeforeStatesGetTheDefaultThree) {
  SqliteDatabase db(database_file());
  const auto migrations = builtin_migrations(Dialect::sqlite);
  apply_migrations(db, migrations.first(7));
  db.execute(
      "INSERT INTO teams (id, created_at) VALUES ('t1', 'x');"
      "INSERT INTO projects (id, team_id, color, created_at, updated_at) VALUES "
      "('p1', 't1', '#000', 'x', 'x'), ('p2', 't1', '#000', 'x', 'x')");
  apply_migrations(db, migrations);
  SqliteStore store(db);
  for (const char* project : {"p1", "p2"}) {
    SCOPED_TRACE(project);
    std::vector<std::string> columns;
    for (const auto& state : store.states().project_states(project)) {
      columns.push_back(state.value + "@" + std::to_string(state.position));
      EXPECT_EQ(state.id.size(), 24U);
    }
    EXPECT_EQ(columns, (std::vector<std::string>{"Backlog@1", "In Progress@2", "Completed@3"}));
  }
}

// Until tasks came, 0 meant "not placed" in a navigation list; now only a missing position does,
// so a stored 0 becomes none while real places stay.
TEST_F(MigrationsTest, AStoredZeroPositionBecomesUnplaced) {
  SqliteDatabase db(database_file());
  const auto migrations = builtin_migrations(Dialect::sqlite);
  apply_migrations(db, migrations.first(9));
  db.execute(
      "INSERT INTO users (id, email, state, created_at, updated_at) VALUES ('u1', 'a@x.org', "
      "'active', 'x', 'x');"
      "INSERT INTO teams (id, created_at) VALUES ('t1', 'x');"
      "INSERT INTO projects (id, team_id, color, created_at, updated_at) VALUES "
      "('p1', 't1', '#000', 'x', 'x'), ('p2', 't1', '#000', 'x', 'x');"
      "INSERT INTO project_members (project_id, user_id, status, position, viewed_at, created_at) "
      "VALUES ('p1', 'u1', 'joined', 0, 'x', 'x'), ('p2', 'u1', 'joined', 150, 'x', 'x')");
  apply_migrations(db, migrations);
  SqliteStore store(db);
  EXPECT_EQ(store.projects().read_project("p1", "u1")->position, std::nullopt);
  EXPECT_EQ(store.projects().read_project("p2", "u1")->position, 150.0);
  EXPECT_EQ(store.projects().member_status("p1", "u1"), "joined");
}

// The statements every request of a busy client runs are answered from an index, with no
// table scan and no sort, once the built-in migrations have applied.
TEST_F(MigrationsTest, HotStatementsNeedNoScanOrSort) {
  const std::string statements[] = {
      kTeamUsersInJoinOrder,
      std::string(kTeamPeopleInJoinOrder),
  };
  SqliteDatabase db(database_file());
  apply_migrations(db, builtin_migrations(Dialect::sqlite));
  for (const std::string& sql : statements) {
    SCOPED_TRACE(sql);
    auto plan = db.prepare("EXPLAIN QUERY PLAN " + sql);
    std::string steps;
    while (plan.step()) steps += plan.column_text(3) + "\n";
    EXPECT_EQ(steps.find("SCAN"), std::string::npos) << steps;
    EXPECT_EQ(steps.find("TEMP B-TREE"), std::string::npos) << steps;
    EXPECT_NE(steps.find("SEARCH"), std::string::npos) << steps;
  }
}

}  // namespace
}  // namespace quorvia::store
