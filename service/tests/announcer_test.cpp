// Live events announced inside a mutation's transaction, on one process with its own
// database: delivered on the bus once the change has committed, never when it rolls back.
#include "bus/announcer.h"

#include <gtest/gtest.h>

#include <boost/json.hpp>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "schema/memberships.h"
#include "service_parts.h"
#include "service_process.h"
#include "store/sqlite/sqlite_store.h"

namespace {

namespace json = boost::json;
namespace store = quorvia::store;

class LocalAnnouncements : public ::testing::Test {
 protected:
  LocalAnnouncements()
      : directory_(quorvia::testing::make_temp_dir()),
        store_(store::SqliteStore::open(directory_ / "test.db")),
        parts_(*store_) {
    const auto transaction = store_->begin();
    store_->users().create_user({.id = "ada",
                                 .email = "ada@example.test",
                                 .state = "active",
                                 .password_hash = std::nullopt,
                                 .firstname = "Ada",
                                 .lastname = "",
                                 .profile_img = std::nullopt,
                                 .login = "",
                                 .created_at = "2026-01-01"});
    team_ = quorvia::schema::Memberships(parts_.services).create_team("Before", "ada");
    transaction->commit();
  }
  ~LocalAnnouncements() override {
    store_.reset();
    std::filesystem::remove_all(directory_);
  }

  std::filesystem::path directory_;
  std::unique_ptr<store::SqliteStore> store_;
  quorvia::testing::ServiceParts parts_;
  std::string team_;
};

struct Outcome {
  const char* what;
  std::string rename_to;
  bool commits;
  std::vector<std::string> names_seen;  // the team's name as each delivered event finds it
  std::string name_after;
};

// A mutation renames the team and announces it through the schema's own call, then commits
// or fails. A subscriber reads the team when its event arrives, as a socket's resolver would.
TEST_F(LocalAnnouncements, AnEventIsDeliveredAfterItsCommitAndNeverAfterARollback) {
  const Outcome outcomes[] = {
      {"fails after announcing", "Never", false, {}, "Before"},
      {"commits", "After", true, {"After"}, "After"},
  };
  for (const auto& outcome : outcomes) {
    SCOPED_TRACE(outcome.what);
    std::vector<std::string> names_seen;
    bool inside_transaction = false;
    const auto token =
        parts_.bus.subscribe("subTeam", [&](const json::value& event, quorvia::bus::EventMemo&) {
          EXPECT_EQ(event.at("teamId"), json::value(team_));
          inside_transaction = store_->open_transaction() != nullptr;
          names_seen.push_back(store_->teams().find_team(team_).value().name);
        });
    try {
      const auto transaction = store_->begin();
      store::TeamChanges changes;
      changes.name = outcome.rename_to;
      store_->teams().update_team(team_, changes);
      quorvia::schema::Memberships(parts_.services).publish_team(team_, {});
      EXPECT_TRUE(names_seen.empty()) << "delivered before the commit";
      if (!outcome.commits) throw std::runtime_error("the mutation failed");
      transaction->commit();
    } catch (const std::runtime_error&) {
    }
    parts_.bus.unsubscribe(token);
    EXPECT_EQ(names_seen, outcome.names_seen);
    EXPECT_FALSE(inside_transaction);
    EXPECT_EQ(store_->teams().find_team(team_).value().name, outcome.name_after);
  }
}

TEST_F(LocalAnnouncements, AnAnnouncementOutsideATransactionIsRefused) {
  EXPECT_THROW(parts_.announcer.announce("subTeam", json::object{{"teamId", team_}}),
               std::logic_error);
}

}  // namespace
