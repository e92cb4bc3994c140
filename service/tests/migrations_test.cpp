#include "store/migrations.h"

#include <gtest/gtest.h>

#include "service_process.h"
#include "store/sqlite/shared_statements.h"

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

TEST_F(MigrationsTest, BuiltinMigrationsApplyToAFreshDatabase) {
  SqliteDatabase db(database_file());
  EXPECT_EQ(apply_migrations(db, builtin_migrations()),
            static_cast<int>(builtin_migrations().size()));
}

// The statements every request of a busy client runs are answered from an index, with no
// table scan and no sort, once the built-in migrations have applied.
TEST_F(MigrationsTest, HotStatementsNeedNoScanOrSort) {
  const std::string statements[] = {
      kTeamUsersInJoinOrder,
      std::string(kTeamPeopleInJoinOrder),
  };
  SqliteDatabase db(database_file());
  apply_migrations(db, builtin_migrations());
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
