// What a PostgreSQL store adds to the conformance suite: several instances on one database
// (as several service processes behind a balancer) and a database that goes away and comes
// back.
#include <gtest/gtest.h>

#include <atomic>
#include <barrier>
#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "pg_cluster.h"
#include "store/migrations.h"
#include "store/postgres/pg_connection.h"
#include "store/postgres/pg_event_listener.h"
#include "store/postgres/pg_migrations.h"
#include "store/postgres/pg_store.h"

namespace {

namespace store = quorvia::store;
using quorvia::testing::PgCluster;

// Each test gets a schema of its own on the shared cluster, so the several store instances a test
// opens share one set of tables that no other test touches.
class PostgresInstances : public ::testing::Test {
 protected:
  // fresh_database_url creates the schema before any store exists, and the search_path option in
  // the returned URL sends every later session of the test into it.
  PostgresInstances() : url_(PgCluster::shared().fresh_database_url()) {}

  // Each call opens another PgStore on the same URL and stands for another service process;
  // nothing is shared between two instances but the database.
  std::unique_ptr<store::PgStore> open() { return store::PgStore::open(url_); }

  // The address is derived from the id, so two users made here differ only by the id passed in.
  void add_active_user(store::Store& s, const std::string& id) {
    s.users().create_user({.id = id,
                           .email = id + "@example.com",
                           .state = "active",
                           .password_hash = std::nullopt,
                           .firstname = "F",
                           .lastname = "L",
                           .profile_img = std::nullopt,
                           .login = "",
                           .created_at = "2026-01-01"});
  }

  std::string url_;
};

// Three stores open at the same moment on an empty schema. Summing migrations_applied over them
// must give the number of built-in migrations: with N migrations, one instance may apply all N and
// the others none, or the work may be split, but no migration may count twice.
TEST_F(PostgresInstances, StartingTogetherApplyEachMigrationOnce) {
  // One slot per thread. Each lambda writes only the element its captured reference names, so the
  // slots need no lock; only the shared failures list does.
  std::vector<std::unique_ptr<store::PgStore>> stores(3);
  std::vector<std::string> failures;
  std::mutex failures_mutex;
  std::vector<std::thread> starts;
  starts.reserve(stores.size());
  for (auto& opened : stores) {
    starts.emplace_back([&] {
      try {
        opened = open();
      } catch (const std::exception& error) {
        const std::lock_guard lock(failures_mutex);
        failures.emplace_back(error.what());
      }
    });
  }
  for (auto& start : starts) start.join();
  // gtest builds the message only when the assertion fails, so front() is never called on an empty
  // list. Stopping here also keeps the loop below from calling through a null store whose open
  // threw.
  ASSERT_TRUE(failures.empty()) << failures.front();
  int applied = 0;
  for (const auto& opened : stores) applied += opened->migrations_applied();
  const auto expected = store::builtin_migrations(store::Dialect::postgres);
  EXPECT_EQ(applied, static_cast<int>(expected.size()));
  // The first instance's version must be that of the last built-in migration, whether or not it
  // applied that migration itself.
  EXPECT_EQ(stores[0]->schema_version(), expected.back().version);
  // One id for the data, whichever instance asks first.
  EXPECT_EQ(stores[1]->instance_id(), stores[2]->instance_id());
}

// The count lives in the database, so both instances add to it. With a limit of 3 in 60 seconds:
// here at 1000 makes 1, there at 1001 makes 2, here at 1002 makes 3, and at 1003 the fourth is
// refused on the other instance.
TEST_F(PostgresInstances, ARateLimitCountedOnOneInstanceHoldsOnTheOther) {
  const auto first = open();
  const auto second = open();
  const store::RateLimit limit{.limit = 3, .window_seconds = 60, .kind = "sign-in per key"};
  const auto here = first->rate_limiter(limit);
  const auto there = second->rate_limiter(limit);
  EXPECT_TRUE(here->allow("ada@example.com", 1000));
  EXPECT_TRUE(there->allow("ada@example.com", 1001));
  EXPECT_TRUE(here->allow("ada@example.com", 1002));
  // would_allow is asked first, then allow, at the same time and on the same instance; both must
  // refuse.
  EXPECT_FALSE(there->would_allow("ada@example.com", 1003));
  EXPECT_FALSE(there->allow("ada@example.com", 1003));
  // Another kind of limit on the same key counts apart.
  const auto mail = second->rate_limiter({.limit = 3, .window_seconds = 60, .kind = "mail"});
  // The first "mail" attempt on that key passes even though the "sign-in per key" count for it is
  // full.
  EXPECT_TRUE(mail->allow("ada@example.com", 1003));
  // Attempts sent at once from both instances: exactly the limit gets through.
  const auto racing_here = first->rate_limiter({.limit = 5, .window_seconds = 60, .kind = "race"});
  const auto racing_there =
      second->rate_limiter({.limit = 5, .window_seconds = 60, .kind = "race"});
  // Atomic because both threads add to it at once.
  std::atomic<int> allowed = 0;
  const auto attempts = [&](store::RateLimiter& limiter) {
    for (int i = 0; i < 10; ++i) allowed += limiter.allow("client", 2000) ? 1 : 0;
  };
  // std::thread copies its arguments, so std::ref is needed to pass the limiter itself.
  std::thread one(attempts, std::ref(*racing_here));
  std::thread other(attempts, std::ref(*racing_there));
  one.join();
  other.join();
  EXPECT_EQ(allowed, 5);
}

// The refresh a page sends twice at once, each copy reaching another instance: both rotate the
// same token inside a transaction and both must succeed, as on one process.
TEST_F(PostgresInstances, TwoInstancesRefreshingOneTokenTogetherBothSucceed) {
  const auto first = open();
  const auto second = open();
  add_active_user(*first, "u1");
  constexpr std::int64_t kGrace = 30;
  constexpr int kRounds = 20;
  for (int round = 0; round < kRounds; ++round) {
    const std::string token = "token-" + std::to_string(round);
    // The token every thread of this round rotates is stored before the threads start.
    first->users().add_refresh_token(token, "u1", 100000, 1000);
    // Both threads wait here, so their transactions overlap instead of running one after the
    // other.
    std::barrier start_together(2);
    std::vector<std::string> failures;
    std::mutex failures_mutex;
    // Replays one rotation inside a transaction: read the token, check its grace window, mark it
    // rotated if no one did yet, prune, and store the next token.
    const auto refresh = [&](store::Store& s, std::int64_t now, const std::string& next) {
      start_together.arrive_and_wait();
      try {
        const auto transaction = s.begin();
        const auto row = s.users().find_refresh_token(token);
        if (!row) throw std::runtime_error("the token is gone");
        // A token already rotated passes only inside the grace window. Traced: rotated at 2000,
        // the other thread at 2001 checks 2000 + 30 < 2001, which is false, so it goes on.
        if (row->rotated_at && *row->rotated_at + kGrace < now) {
          throw std::runtime_error("the grace window had passed");
        }
        // Only the first rotation sets the time; a later one sees rotated_at and leaves it as it
        // is.
        if (!row->rotated_at) s.users().mark_rotated(token, now);
        s.users().prune_refresh_tokens("u1", now, now - kGrace);
        s.users().add_refresh_token(next, "u1", 100000, now);
        transaction->commit();
      } catch (const std::exception& error) {
        const std::lock_guard lock(failures_mutex);
        failures.emplace_back(error.what());
      }
    };
    // A new time each round; the second thread runs one second later, so the rotation time stored
    // tells which of them got there first.
    const std::int64_t now = 2000 + round;
    std::thread one(refresh, std::ref(*first), now, token + "-a");
    std::thread other(refresh, std::ref(*second), now + 1, token + "-b");
    one.join();
    other.join();
    // front() is reached only when the assertion fails, so only when the list is not empty.
    ASSERT_TRUE(failures.empty()) << "round " << round << ": " << failures.front();
    EXPECT_TRUE(first->users().find_refresh_token(token + "-a"));
    EXPECT_TRUE(second->users().find_refresh_token(token + "-b"));
    const auto rotated = first->users().find_refresh_token(token);
    ASSERT_TRUE(rotated);
    // Whoever came first set the time; the second kept it.
    EXPECT_TRUE(rotated->rotated_at == now || rotated->rotated_at == now + 1);
  }
}

// Events recorded while a listener is away are read when it is back, unless they were pruned
// meanwhile: then it says so, since its subscribers missed them and must refetch.
TEST_F(PostgresInstances, AListenerBackAfterItsEventsWerePrunedSaysItMissedThem) {
  const auto s = open();
  // Wall-clock seconds; every event this test records carries this same time.
  const std::int64_t now = std::chrono::duration_cast<std::chrono::seconds>(
                               std::chrono::system_clock::now().time_since_epoch())
                               .count();
  const auto record = [&s, now](std::string_view topic) {
    const auto transaction = s->begin();
    s->events().append(topic, "{}", now);
    transaction->commit();
  };
  // Recorded before either listener exists; neither case expects it among the delivered topics.
  record("before");

  struct Case {
    std::string name;
    bool prune_while_away;
  };
  // The two cases run in this order on the same store and events table; the listener of the first
  // is gone before the second starts.
  for (const Case& test : {Case{"kept", false}, Case{"pruned", true}}) {
    SCOPED_TRACE(test.name);
    std::mutex lock;
    std::vector<std::string> delivered;
    std::atomic<int> missed = 0;
    store::PgEventListenerOptions options;
    // A name for each case lets the admin query below end exactly this listener's session and no
    // other.
    options.application_name = "listener-" + test.name;
    // Away long enough for the test to write and prune before it is back.
    options.first_retry = std::chrono::milliseconds(1500);
    // Set far beyond the length of the test.
    options.prune_every = std::chrono::hours(1);
    // Only counted here; the count is checked after the wait below.
    options.on_missed_events = [&missed] { ++missed; };
    // The callback may run on another thread, so delivered is only touched under the lock.
    store::PgEventListener listener(
        url_,
        [&](std::vector<store::EventRow> events) {
          const std::lock_guard guard(lock);
          for (auto& event : events) delivered.push_back(std::move(event.topic));
        },
        options);

    // A session as the owner role, apart from the listener. Exactly one row means exactly one
    // session had this application name, and pg_terminate_backend ends it.
    store::PgConnection admin(PgCluster::shared().url(), {});
    ASSERT_EQ(admin
                  .exec("SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE "
                        "application_name = $1",
                        {options.application_name})
                  .rows(),
              1);
    // Written while the listener waits out its first retry of 1.5 seconds, so they reach it only
    // once it is back.
    record(test.name + " 1");
    record(test.name + " 2");
    if (test.prune_while_away) {
      const auto transaction = s->begin();
      s->events().prune(now + 1);  // all but the newest
      transaction->commit();
    }
    // The event recorded before the listener started is in neither list.
    const std::vector<std::string> expected =
        test.prune_while_away ? std::vector<std::string>{test.name + " 2"}
                              : std::vector<std::string>{test.name + " 1", test.name + " 2"};
    // Polls up to 100 times, 100 ms apart, about 10 seconds, and stops as soon as at least as many
    // topics came as are expected.
    for (int waited = 0; waited < 100; ++waited) {
      {
        const std::lock_guard guard(lock);
        if (delivered.size() >= expected.size()) break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    // Compared under the lock; any delivery beyond the expected ones makes the equality fail.
    const std::lock_guard guard(lock);
    EXPECT_EQ(delivered, expected);
    // The kept case must report nothing missed; the pruned case exactly one miss.
    EXPECT_EQ(missed, test.prune_while_away ? 1 : 0);
  }
}

// Spaces made before boards had states get the three a new space starts with.
TEST_F(PostgresInstances, ProjectsMadeBeforeStatesGetTheDefaultThree) {
  {
    // Brings a fresh schema only as far as the first seven built-in migrations and inserts rows in
    // that shape, so the migrations open() runs after them must handle existing projects.
    store::PgConnection connection(url_, {});
    store::apply_migrations(connection,
                            store::builtin_migrations(store::Dialect::postgres).first(7));
    connection.execute_script(
        "INSERT INTO teams (id, created_at) VALUES ('t1', 'x');"
        "INSERT INTO projects (id, team_id, color, created_at, updated_at) VALUES "
        "('p1', 't1', '#000', 'x', 'x'), ('p2', 't1', '#000', 'x', 'x')");
  }
  // Opening runs the remaining migrations on the rows written above.
  const auto s = open();
  for (const char* project : {"p1", "p2"}) {
    SCOPED_TRACE(project);
    std::vector<std::string> columns;
    for (const auto& state : s->states().project_states(project)) {
      columns.push_back(state.value + "@" + std::to_string(state.position));
      // Every state id the migration made has 24 characters.
      EXPECT_EQ(state.id.size(), 24U);
    }
    // The same three states for each project, positions counting from 1.
    EXPECT_EQ(columns, (std::vector<std::string>{"Backlog@1", "In Progress@2", "Completed@3"}));
  }
}

// Until tasks came, 0 meant "not placed" in a navigation list; now only a missing position does.
TEST_F(PostgresInstances, AStoredZeroPositionBecomesUnplaced) {
  {
    // Stops after the ninth migration, while a position of 0 still stood for an unplaced project;
    // one project is stored at 0 and the other at 150.
    store::PgConnection connection(url_, {});
    store::apply_migrations(connection,
                            store::builtin_migrations(store::Dialect::postgres).first(9));
    connection.execute_script(
        "INSERT INTO users (id, email, state, created_at, updated_at) VALUES "
        "('u1', 'a@x.org', 'active', 'x', 'x');"
        "INSERT INTO teams (id, created_at) VALUES ('t1', 'x');"
        "INSERT INTO projects (id, team_id, color, created_at, updated_at) VALUES "
        "('p1', 't1', '#000', 'x', 'x'), ('p2', 't1', '#000', 'x', 'x');"
        "INSERT INTO project_members (project_id, user_id, status, position, viewed_at, "
        "created_at) VALUES ('p1', 'u1', 'joined', 0, 'x', 'x'), "
        "('p2', 'u1', 'joined', 150, 'x', 'x')");
  }
  const auto s = open();
  // The stored 0 reads back as no position, while 150 is kept as it was.
  EXPECT_EQ(s->projects().read_project("p1", "u1")->position, std::nullopt);
  EXPECT_EQ(s->projects().read_project("p2", "u1")->position, 150.0);
}

// A writer that cannot get the write lock in time is refused with the database's reason, and its
// connection goes back clean: the next transaction on that instance runs once the lock is free.
TEST_F(PostgresInstances, AWriterRefusedTheWriteLockLeavesItsInstanceUsable) {
  // The holder keeps its default timeouts; only the waiter gives up on the lock after 200 ms.
  const auto holder = open();
  store::PgTimeouts impatient;
  impatient.lock = std::chrono::milliseconds(200);
  const auto waiter = store::PgStore::open(url_, impatient);
  {
    // The holder's transaction writes and stays open, so it keeps the lock while the waiter tries.
    const auto held = holder->begin();
    add_active_user(*holder, "u1");
    std::string failure;
    try {
      // The waiter's begin is where it asks for the lock, so the refusal is thrown by begin
      // itself.
      const auto refused = waiter->begin();
    } catch (const store::DatabaseError& error) {
      failure = error.what();
    }
    // The database's own reason must reach the message the caller sees.
    EXPECT_NE(failure.find("lock timeout"), std::string::npos) << "failure: " << failure;
    // Committing lets go of the lock before the waiter tries again.
    held->commit();
  }
  // The same waiter instance that was refused: this begin succeeding shows its connection came
  // back usable.
  const auto transaction = waiter->begin();
  add_active_user(*waiter, "u2");
  transaction->commit();
  // Both writes are read from the holder, so both reached the database.
  EXPECT_TRUE(holder->users().is_active("u1"));
  EXPECT_TRUE(holder->users().is_active("u2"));
}

// The stop and start below act on this cluster alone.
TEST(PostgresOutage, AQueryWhileTheServerIsDownFailsFastAndTheStoreRecoversAfter) {
  PgCluster cluster;  // its own: stopping the shared one would fail the other tests
  const auto s = store::PgStore::open(cluster.fresh_database_url());
  // A query before the stop, so the store has already reached the server once.
  EXPECT_FALSE(s->users().find_account("nobody"));
  cluster.stop();
  // Asked twice, so the fast failure holds for each query after the stop and not only for the
  // first one.
  for (int attempt = 0; attempt < 2; ++attempt) {
    const auto started = std::chrono::steady_clock::now();
    std::string failure;
    try {
      s->users().find_account("nobody");
    } catch (const store::DatabaseError& error) {
      failure = error.what();
    }
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));
    EXPECT_TRUE(failure.starts_with("the database is unreachable")) << "failure: " << failure;
  }
  // Beginning a transaction fails the same way while the server is down.
  EXPECT_THROW(s->begin(), store::DatabaseError);
  // Starting again on the same port keeps the URL the store was opened with valid.
  cluster.start();
  // The same store object serves queries again without being reopened.
  EXPECT_FALSE(s->users().find_account("nobody"));
  const auto transaction = s->begin();
  s->outbox().add_mail({"a@example.com", "Back", "Body", std::nullopt, "2026-01-01"});
  transaction->commit();
  // The mail written after the restart reads back as a single row.
  EXPECT_EQ(s->outbox().mails("a@example.com").size(), 1U);
}

}  // namespace
