// What a PostgreSQL store adds to the conformance suite: several instances on one database
// (as several service processes behind a balancer) and a database that goes away and comes
// back.
#include <gtest/gtest.h>

#include <barrier>
#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "pg_cluster.h"
#include "store/migrations.h"
#include "store/postgres/pg_store.h"

namespace {

namespace store = quorvia::store;
using quorvia::testing::PgCluster;

class PostgresInstances : public ::testing::Test {
 protected:
  PostgresInstances() : url_(PgCluster::shared().fresh_database_url()) {}

  std::unique_ptr<store::PgStore> open() { return store::PgStore::open(url_); }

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

TEST_F(PostgresInstances, StartingTogetherApplyEachMigrationOnce) {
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
  ASSERT_TRUE(failures.empty()) << failures.front();
  int applied = 0;
  for (const auto& opened : stores) applied += opened->migrations_applied();
  const auto expected = store::builtin_migrations(store::Dialect::postgres);
  EXPECT_EQ(applied, static_cast<int>(expected.size()));
  EXPECT_EQ(stores[0]->schema_version(), expected.back().version);
  // One id for the data, whichever instance asks first.
  EXPECT_EQ(stores[1]->instance_id(), stores[2]->instance_id());
}

TEST_F(PostgresInstances, ARateLimitCountedOnOneInstanceHoldsOnTheOther) {
  const auto first = open();
  const auto second = open();
  const store::RateLimit limit{.limit = 3, .window_seconds = 60, .kind = "sign-in per key"};
  const auto here = first->rate_limiter(limit);
  const auto there = second->rate_limiter(limit);
  EXPECT_TRUE(here->allow("ada@example.com", 1000));
  EXPECT_TRUE(there->allow("ada@example.com", 1001));
  EXPECT_TRUE(here->allow("ada@example.com", 1002));
  EXPECT_FALSE(there->would_allow("ada@example.com", 1003));
  EXPECT_FALSE(there->allow("ada@example.com", 1003));
  // Another kind of limit on the same key counts apart.
  const auto mail = second->rate_limiter({.limit = 3, .window_seconds = 60, .kind = "mail"});
  EXPECT_TRUE(mail->allow("ada@example.com", 1003));
  // Attempts sent at once from both instances: exactly the limit gets through.
  const auto racing_here = first->rate_limiter({.limit = 5, .window_seconds = 60, .kind = "race"});
  const auto racing_there =
      second->rate_limiter({.limit = 5, .window_seconds = 60, .kind = "race"});
  std::atomic<int> allowed = 0;
  const auto attempts = [&](store::RateLimiter& limiter) {
    for (int i = 0; i < 10; ++i) allowed += limiter.allow("client", 2000) ? 1 : 0;
  };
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
    first->users().add_refresh_token(token, "u1", 100000, 1000);
    std::barrier start_together(2);
    std::vector<std::string> failures;
    std::mutex failures_mutex;
    const auto refresh = [&](store::Store& s, std::int64_t now, const std::string& next) {
      start_together.arrive_and_wait();
      try {
        const auto transaction = s.begin();
        const auto row = s.users().find_refresh_token(token);
        if (!row) throw std::runtime_error("the token is gone");
        if (row->rotated_at && *row->rotated_at + kGrace < now) {
          throw std::runtime_error("the grace window had passed");
        }
        if (!row->rotated_at) s.users().mark_rotated(token, now);
        s.users().prune_refresh_tokens("u1", now, now - kGrace);
        s.users().add_refresh_token(next, "u1", 100000, now);
        transaction->commit();
      } catch (const std::exception& error) {
        const std::lock_guard lock(failures_mutex);
        failures.emplace_back(error.what());
      }
    };
    const std::int64_t now = 2000 + round;
    std::thread one(refresh, std::ref(*first), now, token + "-a");
    std::thread other(refresh, std::ref(*second), now + 1, token + "-b");
    one.join();
    other.join();
    ASSERT_TRUE(failures.empty()) << "round " << round << ": " << failures.front();
    EXPECT_TRUE(first->users().find_refresh_token(token + "-a"));
    EXPECT_TRUE(second->users().find_refresh_token(token + "-b"));
    const auto rotated = first->users().find_refresh_token(token);
    ASSERT_TRUE(rotated);
    // Whoever came first set the time; the second kept it.
    EXPECT_TRUE(rotated->rotated_at == now || rotated->rotated_at == now + 1);
  }
}

// A writer that cannot get the write lock in time is refused with the database's reason, and its
// connection goes back clean: the next transaction on that instance runs once the lock is free.
TEST_F(PostgresInstances, AWriterRefusedTheWriteLockLeavesItsInstanceUsable) {
  const auto holder = open();
  store::PgTimeouts impatient;
  impatient.lock = std::chrono::milliseconds(200);
  const auto waiter = store::PgStore::open(url_, impatient);
  {
    const auto held = holder->begin();
    add_active_user(*holder, "u1");
    std::string failure;
    try {
      const auto refused = waiter->begin();
    } catch (const store::DatabaseError& error) {
      failure = error.what();
    }
    EXPECT_NE(failure.find("lock timeout"), std::string::npos) << "failure: " << failure;
    held->commit();
  }
  const auto transaction = waiter->begin();
  add_active_user(*waiter, "u2");
  transaction->commit();
  EXPECT_TRUE(holder->users().is_active("u1"));
  EXPECT_TRUE(holder->users().is_active("u2"));
}

TEST(PostgresOutage, AQueryWhileTheServerIsDownFailsFastAndTheStoreRecoversAfter) {
  PgCluster cluster;  // its own: stopping the shared one would fail the other tests
  const auto s = store::PgStore::open(cluster.fresh_database_url());
  EXPECT_FALSE(s->users().find_account("nobody"));
  cluster.stop();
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
  EXPECT_THROW(s->begin(), store::DatabaseError);
  cluster.start();
  EXPECT_FALSE(s->users().find_account("nobody"));
  const auto transaction = s->begin();
  s->outbox().add_mail({"a@example.com", "Back", "Body", std::nullopt, "2026-01-01"});
  transaction->commit();
  EXPECT_EQ(s->outbox().mails("a@example.com").size(), 1U);
}

}  // namespace
