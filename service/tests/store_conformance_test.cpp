// What every store backend must do, run against each backend given as a test parameter. A new
// backend joins by adding one INSTANTIATE_TEST_SUITE_P line: nothing here may lean on one
// database's habits (row ids, its error texts, its locking).
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "pg_cluster.h"
#include "store/postgres/pg_store.h"
#include "store/sqlite/sqlite_store.h"
#include "store/store.h"

namespace {

namespace store = quorvia::store;

// Opens a store on the database kept in `directory`; two calls on the same directory give two
// instances that share the data, as two service processes would.
using StoreFactory = std::function<std::unique_ptr<store::Store>(const std::filesystem::path&)>;

// The name labels the instantiation, via the name generator passed to INSTANTIATE_TEST_SUITE_P,
// and the parameter in messages, via PrintTo.
struct Backend {
  std::string name;
  StoreFactory open;
};

// Without this overload, googletest prints a Backend in failure messages as raw bytes; with it,
// only the backend's name appears.
void PrintTo(const Backend& backend, std::ostream* out) { *out << backend.name; }

// Every test gets its own empty directory and one store opened on it. open() returns further
// instances on the same data, for the tests that need a second process's view or several writers.
class StoreConformance : public ::testing::TestWithParam<Backend> {
 protected:
  // The directory must exist before open(), because each factory keeps its database, or the file
  // naming it, inside that directory.
  void SetUp() override {
    directory_ = quorvia::testing::make_temp_dir();
    store_ = open();
  }
  // The store is destroyed before its directory is deleted, so nothing of it is still open when
  // its files go.
  void TearDown() override {
    store_.reset();
    std::filesystem::remove_all(directory_);
  }

  std::unique_ptr<store::Store> open() { return GetParam().open(directory_); }
  store::Store& s() { return *store_; }

  // An account with a fixed creation time, so that orderings are known.
  void add_user(const std::string& id, const std::string& email,
                const std::string& state = "active", const std::string& at = "2026-01-01") {
    // No password and an empty login. Names are derived from the id, so that, for example, "u1"
    // becomes "Fu1" and "Lu1".
    s().users().create_user({.id = id,
                             .email = email,
                             .state = state,
                             .password_hash = std::nullopt,
                             .firstname = "F" + id,
                             .lastname = "L" + id,
                             .profile_img = std::nullopt,
                             .login = "",
                             .created_at = at});
  }
  void add_team(const std::string& id, const std::string& author) {
    s().teams().create_team(id, "Team " + id, author, "2026-01-01");
  }
  void add_project(const std::string& id, const std::string& team, const std::string& author,
                   bool personal = false) {
    s().projects().create_project({.id = id,
                                   .team_id = team,
                                   .name = "Project " + id,
                                   .description = "",
                                   .logo = "",
                                   .color = "#000000",
                                   .letter = "P",
                                   .personal = personal,
                                   .author_id = author,
                                   .created_at = "2026-01-01"});
  }

  // Collects ids in the order read_team_users hands the users to its callback, so callers can
  // check that order.
  std::vector<std::string> team_user_ids(const std::string& team) {
    std::vector<std::string> ids;
    s().teams().read_team_users(team,
                                [&](const store::UserView& user) { ids.emplace_back(user.id); });
    return ids;
  }

  std::filesystem::path directory_;
  std::unique_ptr<store::Store> store_;
};

using Ids = std::vector<std::string>;

// Every lookup of a missing id answers "nothing": an empty optional, false or an empty list.
// Nothing throws.
TEST_P(StoreConformance, UnknownRecordsReadAsNothing) {
  EXPECT_FALSE(s().users().find_account("nobody"));
  EXPECT_FALSE(s().users().find_account_by_email("nobody@example.com"));
  // read_user reports false and must not call its callback at all; the FAIL inside catches a call.
  EXPECT_FALSE(s().users().read_user("nobody", [](const store::UserView&) { FAIL(); }));
  EXPECT_FALSE(s().users().is_active("nobody"));
  EXPECT_FALSE(s().users().current_team("nobody"));
  EXPECT_FALSE(s().users().find_invited("nobody"));
  EXPECT_FALSE(s().users().find_refresh_token("no-hash"));
  EXPECT_FALSE(s().users().find_link_token("no-hash", "nobody", "verify"));
  EXPECT_FALSE(s().users().find_setting("nobody", "no-setting"));
  EXPECT_TRUE(s().users().settings("nobody").empty());
  EXPECT_FALSE(s().teams().find_team("no-team"));
  EXPECT_FALSE(s().teams().membership("no-team", "nobody"));
  EXPECT_FALSE(s().teams().first_member_team("nobody"));
  EXPECT_TRUE(s().teams().teams_of("nobody").empty());
  EXPECT_TRUE(team_user_ids("no-team").empty());
  EXPECT_FALSE(s().projects().find_project("no-project"));
  EXPECT_FALSE(s().projects().read_project("no-project", "nobody"));
  EXPECT_FALSE(s().projects().member_status("no-project", "nobody"));
  EXPECT_TRUE(s().outbox().mails("nobody@example.com").empty());
}

// Uniqueness and lookup ignore the letter case of the whole address. The refused create leaves no
// row behind, so "u2" cannot be found afterwards.
TEST_P(StoreConformance, AnAddressHasOneAccountWhateverItsCase) {
  add_user("u1", "ada@example.com");
  EXPECT_THROW(add_user("u2", "ada@example.com"), store::ConflictError);
  EXPECT_THROW(add_user("u3", "ADA@Example.com"), store::ConflictError);
  const auto found = s().users().find_account_by_email("Ada@EXAMPLE.com");
  ASSERT_TRUE(found);
  EXPECT_EQ(found->id, "u1");
  EXPECT_FALSE(s().users().find_account("u2"));
}

TEST_P(StoreConformance, AUserReadsBackAsWritten) {
  s().users().create_user({.id = "u1",
                           .email = "ada@example.com",
                           .state = "unverified",
                           .password_hash = "hash",
                           .firstname = "Ada",
                           .lastname = "Lovelace",
                           .profile_img = "https://img",
                           .login = "google",
                           .created_at = "2026-01-02"});
  bool seen = false;
  s().users().read_user("u1", [&](const store::UserView& user) {
    seen = true;
    EXPECT_EQ(user.email, "ada@example.com");
    EXPECT_EQ(user.firstname, "Ada");
    EXPECT_EQ(user.profile_img, "https://img");
    EXPECT_EQ(user.state, "unverified");
    EXPECT_EQ(user.login, "google");
    // Fields that create_user was not given read back empty.
    EXPECT_FALSE(user.rate);
    EXPECT_FALSE(user.language);
    EXPECT_FALSE(user.logged);
    EXPECT_EQ(user.created_at, "2026-01-02");
    // At creation, updated_at equals created_at.
    EXPECT_EQ(user.updated_at, "2026-01-02");
  });
  EXPECT_TRUE(seen);
  EXPECT_EQ(s().users().find_account("u1")->password_hash, "hash");

  // A present field is set, a present null clears, an absent one stays.
  store::ProfileChanges changes;
  changes.firstname = std::optional<std::string>("Augusta");
  changes.profile_img = std::optional<std::string>();
  changes.rate = std::optional<std::int64_t>(40);
  s().users().update_profile("u1", changes, "2026-02-01");
  // The first call reports true and a repeat reports false, since the flag was already set.
  EXPECT_TRUE(s().users().mark_logged("u1"));
  EXPECT_FALSE(s().users().mark_logged("u1"));
  s().users().read_user("u1", [&](const store::UserView& user) {
    EXPECT_EQ(user.firstname, "Augusta");
    EXPECT_EQ(user.lastname, "Lovelace");
    EXPECT_FALSE(user.profile_img);
    EXPECT_EQ(user.rate, 40);
    EXPECT_TRUE(user.logged);
    EXPECT_EQ(user.updated_at, "2026-02-01");
  });
}

TEST_P(StoreConformance, AMembershipIsOnePerPersonAndOnlyMovesUpToMember) {
  add_user("u1", "a@example.com");
  add_user("u2", "b@example.com");
  add_team("t1", "u1");
  // Adding the same person three times leaves one membership. A repeated "member" or a later
  // "invited" never lowers it below member.
  s().teams().add_member("t1", "u1", "member", "2026-01-01");
  s().teams().add_member("t1", "u1", "member", "2026-01-02");
  s().teams().add_member("t1", "u1", "invited", "2026-01-03");
  EXPECT_EQ(s().teams().membership("t1", "u1"), "member");
  s().teams().add_member("t1", "u2", "invited", "2026-01-04");
  EXPECT_EQ(s().teams().membership("t1", "u2"), "invited");
  // The other direction is allowed: invited becomes member on the same row, and the team still
  // counts two people.
  s().teams().add_member("t1", "u2", "member", "2026-01-05");
  EXPECT_EQ(s().teams().membership("t1", "u2"), "member");
  EXPECT_EQ(s().teams().people_ids("t1").size(), 2U);
  EXPECT_EQ(s().teams().count_member_teams("u1"), 1U);
  // An invitation is no team of one's own yet.
  add_team("t2", "u2");
  s().teams().add_member("t2", "u1", "invited", "2026-01-06");
  EXPECT_EQ(s().teams().count_member_teams("u1"), 1U);
  EXPECT_EQ(s().teams().member_teams_of("u1"), (Ids{"t1"}));
}

// Three people join in the order u3, u2, u1 with rising times. Both read_team_users and
// read_people must return that order, whatever the ids would sort to.
TEST_P(StoreConformance, TeamListsKeepTheOrderPeopleWereAdded) {
  // Ids in the reverse of their joining order: the order must come from the joining time.
  add_user("u3", "c@example.com");
  add_user("u2", "b@example.com");
  add_user("u1", "a@example.com", "invited");
  add_team("t1", "u3");
  s().teams().add_member("t1", "u3", "member", "2026-01-01");
  s().teams().add_member("t1", "u2", "member", "2026-01-02");
  s().teams().add_member("t1", "u1", "invited", "2026-01-03");
  EXPECT_EQ(team_user_ids("t1"), (Ids{"u3", "u2", "u1"}));
  Ids memberships;
  s().teams().read_team_users(
      "t1", [&](const store::UserView& user) { memberships.emplace_back(user.membership); });
  EXPECT_EQ(memberships, (Ids{"member", "member", "invited"}));
  Ids people;
  Ids statuses;
  s().teams().read_people("t1", [&](const store::TeamPersonView& person) {
    people.emplace_back(person.id);
    statuses.emplace_back(person.status);
  });
  EXPECT_EQ(people, (Ids{"u3", "u2", "u1"}));
  EXPECT_EQ(statuses, (Ids{"member", "member", "invited"}));
  // member_ids promises no order, so it is sorted before comparing. It leaves out u1, who is only
  // invited.
  auto members = s().teams().member_ids("t1");
  std::sort(members.begin(), members.end());
  EXPECT_EQ(members, (Ids{"u2", "u3"}));
  // Same joining time: by id.
  add_user("u0", "d@example.com");
  // u0 joins at the same time as u2 and is listed before u2: a tie in joining time falls back to
  // the ids.
  s().teams().add_member("t1", "u0", "member", "2026-01-02");
  EXPECT_EQ(team_user_ids("t1"), (Ids{"u3", "u0", "u2", "u1"}));
}

// The current team is reported only while the user is still a member of it. Removing the
// membership alone blanks it, and move_current_team_away then points it at the remaining team, t1.
TEST_P(StoreConformance, TheCurrentTeamCountsOnlyWhileAMember) {
  add_user("u1", "a@example.com");
  add_team("t1", "u1");
  add_team("t2", "u1");
  s().teams().add_member("t1", "u1", "member", "2026-01-01");
  s().teams().add_member("t2", "u1", "member", "2026-01-02");
  s().users().set_current_team("u1", "t2");
  EXPECT_EQ(s().users().current_team("u1"), "t2");
  s().teams().remove_member("t2", "u1");
  EXPECT_FALSE(s().users().current_team("u1"));
  s().users().move_current_team_away("u1", "t2");
  EXPECT_EQ(s().users().current_team("u1"), "t1");
  EXPECT_EQ(s().teams().first_member_team("u1"), "t1");
}

// u2 leaves t1 and so loses the joined p1 and the pending p2. p3 belongs to t2 and is kept.
TEST_P(StoreConformance, LeavingATeamEndsItsProjectMembershipsOnly) {
  add_user("u1", "a@example.com");
  add_user("u2", "b@example.com");
  add_team("t1", "u1");
  add_team("t2", "u2");
  s().teams().add_member("t1", "u2", "member", "2026-01-01");
  s().teams().add_member("t2", "u2", "member", "2026-01-01");
  add_project("p1", "t1", "u1");
  add_project("p2", "t1", "u1");
  add_project("p3", "t2", "u2");
  s().projects().add_joined("p1", "u2", "2026-01-02");
  s().projects().add_pending("p2", "u2", "u1", "2026-01-02");
  s().projects().add_joined("p3", "u2", "2026-01-02");
  EXPECT_EQ(s().projects().pending_projects("u2"), (Ids{"p2"}));
  s().teams().remove_member("t1", "u2");
  EXPECT_TRUE(s().projects().pending_projects("u2").empty());
  EXPECT_FALSE(s().projects().member_status("p1", "u2"));
  EXPECT_FALSE(s().projects().member_status("p2", "u2"));
  EXPECT_EQ(s().projects().member_status("p3", "u2"), "joined");
  EXPECT_FALSE(s().teams().membership("t1", "u2"));
}

// A team address is unique across teams. address_taken skips the team passed as its second
// argument, so t1 does not block itself.
TEST_P(StoreConformance, ATeamAddressBelongsToOneTeam) {
  add_user("u1", "a@example.com");
  add_team("t1", "u1");
  add_team("t2", "u1");
  const auto address = [](std::optional<std::string> url) {
    store::TeamChanges changes;
    changes.url = std::move(url);
    return changes;
  };
  s().teams().update_team("t1", address("acme"));
  EXPECT_TRUE(s().teams().address_taken("acme", "t2"));
  EXPECT_FALSE(s().teams().address_taken("acme", "t1"));
  // t2 cannot take "acme" while t1 holds it. Once t1's address is cleared, the same update
  // succeeds.
  EXPECT_THROW(s().teams().update_team("t2", address("acme")), store::ConflictError);
  s().teams().update_team("t1", address(std::nullopt));
  EXPECT_FALSE(s().teams().find_team("t1")->url);
  s().teams().update_team("t2", address("acme"));
  EXPECT_EQ(s().teams().find_team("t2")->url, "acme");
}

// u1 owns a membership, an invitation, a current team, a setting, a refresh token, a link token
// and a project membership. Afterwards none of these remain, while u2's own rows do.
TEST_P(StoreConformance, DeletingAUserTakesWhatIsTheirsAlong) {
  add_user("u1", "a@example.com");
  add_user("u2", "b@example.com");
  add_team("t1", "u1");
  s().teams().add_member("t1", "u1", "member", "2026-01-01");
  s().teams().add_member("t1", "u2", "member", "2026-01-02");
  s().teams().add_invitation("i1", "t1", "u1", "u2", std::nullopt, "2026-01-01");
  s().users().set_current_team("u1", "t1");
  s().users().add_setting("u1", {"s1", "dark", true, "2026-01-01", "2026-01-01"});
  s().users().add_refresh_token("r1", "u1", 100, 1);
  s().users().replace_link_token("l1", "u1", "verify", 100);
  add_project("p1", "t1", "u1");
  s().projects().add_joined("p1", "u1", "2026-01-01");
  s().projects().add_joined("p1", "u2", "2026-01-02");

  // forget_author is called before delete_user. Afterwards the project's author reads as an empty
  // string and the team's author reads as absent.
  s().teams().forget_author("u1");
  s().users().delete_user("u1");
  EXPECT_FALSE(s().users().find_account("u1"));
  EXPECT_FALSE(s().teams().membership("t1", "u1"));
  EXPECT_EQ(s().teams().count_invitations("t1", "u1"), 0U);
  EXPECT_TRUE(s().users().settings("u1").empty());
  EXPECT_FALSE(s().users().find_link_token("l1", "u1", "verify"));
  EXPECT_EQ(s().projects().joined_members("p1"), (Ids{"u2"}));
  EXPECT_EQ(s().projects().find_project("p1")->author_id, "");
  EXPECT_FALSE(s().teams().find_team("t1")->author_id);

  // A team goes with its memberships and projects, and stops being anyone's current team.
  s().users().set_current_team("u2", "t1");
  s().teams().delete_team("t1");
  EXPECT_FALSE(s().teams().membership("t1", "u2"));
  EXPECT_FALSE(s().projects().find_project("p1"));
  EXPECT_FALSE(s().projects().member_status("p1", "u2"));
  EXPECT_FALSE(s().users().current_team("u2"));
  EXPECT_TRUE(s().users().find_account("u2"));
}

// Three tokens: an older and a newer one for the active u1, and one for the invited u2.
TEST_P(StoreConformance, SessionsRotateAndExpire) {
  add_user("u1", "a@example.com");
  add_user("u2", "b@example.com", "invited");
  s().users().add_refresh_token("old", "u1", 1000, 10);
  s().users().add_refresh_token("new", "u1", 2000, 20);
  s().users().add_refresh_token("theirs", "u2", 2000, 20);
  // A token of an account that is not active does not count.
  EXPECT_FALSE(s().users().find_refresh_token("theirs"));
  // Only "old" is marked rotated, at 500; "new" keeps an empty rotated_at.
  s().users().mark_rotated("old", 500);
  const auto old = s().users().find_refresh_token("old");
  ASSERT_TRUE(old);
  EXPECT_EQ(old->user_id, "u1");
  EXPECT_EQ(old->rotated_at, 500);
  EXPECT_FALSE(s().users().find_refresh_token("new")->rotated_at);
  // Pruning u1's tokens removes the rotated "old" and keeps "new".
  s().users().prune_refresh_tokens("u1", 900, 600);
  EXPECT_FALSE(s().users().find_refresh_token("old"));
  EXPECT_TRUE(s().users().find_refresh_token("new"));
  s().users().drop_refresh_token("new");
  EXPECT_FALSE(s().users().find_refresh_token("new"));
}

// replace_link_token drops the same user's unused tokens for the same purpose only. "first" is
// gone after "second". The "reset" token, marked used before "again" was added, survives.
TEST_P(StoreConformance, ANewLinkTokenReplacesTheUnusedOnes) {
  add_user("u1", "a@example.com");
  s().users().replace_link_token("first", "u1", "verify", 100);
  s().users().replace_link_token("reset", "u1", "reset", 100);
  s().users().mark_link_token_used("reset", 50);
  s().users().replace_link_token("second", "u1", "verify", 200);
  s().users().replace_link_token("again", "u1", "reset", 200);
  EXPECT_FALSE(s().users().find_link_token("first", "u1", "verify"));
  EXPECT_EQ(s().users().find_link_token("second", "u1", "verify")->expires_at, 200);
  // A token matches only under the purpose it was stored with.
  EXPECT_FALSE(s().users().find_link_token("second", "u1", "reset"));
  // A used token stays, marked, so that using it again says so.
  EXPECT_EQ(s().users().find_link_token("reset", "u1", "reset")->used_at, 50);
  // Dropping one purpose's unused links leaves the others.
  s().users().drop_link_tokens("u1", "verify");
  EXPECT_FALSE(s().users().find_link_token("second", "u1", "verify"));
  EXPECT_TRUE(s().users().find_link_token("again", "u1", "reset"));
}

// Invitation links: each one mailed keeps working beside the others until one is used, which
// spends them all; another purpose's links are left alone.
TEST_P(StoreConformance, AddedLinkTokensLiveSideBySideUntilSpent) {
  add_user("u1", "a@example.com", "invited");
  add_user("u2", "b@example.com", "invited");
  s().users().add_link_token("first", "u1", "invite", 100);
  s().users().add_link_token("second", "u1", "invite", 200);
  s().users().add_link_token("theirs", "u2", "invite", 200);
  s().users().add_link_token("check", "u1", "verify", 200);
  EXPECT_EQ(s().users().find_link_token("first", "u1", "invite")->expires_at, 100);
  EXPECT_EQ(s().users().find_link_token("second", "u1", "invite")->expires_at, 200);
  s().users().mark_link_token_used("second", 40);
  s().users().spend_link_tokens("u1", "invite", 50);
  EXPECT_EQ(s().users().find_link_token("first", "u1", "invite")->used_at, 50);
  // The one used first keeps its own time.
  EXPECT_EQ(s().users().find_link_token("second", "u1", "invite")->used_at, 40);
  EXPECT_FALSE(s().users().find_link_token("theirs", "u2", "invite")->used_at);
  EXPECT_FALSE(s().users().find_link_token("check", "u1", "verify")->used_at);
}

// Ending a user's sessions drops their refresh tokens and moves the time before which their
// access tokens stop counting; another user's sessions stay.
TEST_P(StoreConformance, EndingSessionsMovesTheUsersValidityFloor) {
  add_user("u1", "a@example.com");
  add_user("u2", "b@example.com");
  add_user("u3", "c@example.com", "unverified");
  EXPECT_EQ(s().users().sessions_valid_since("u1"), 0);
  EXPECT_FALSE(s().users().sessions_valid_since("u3"));
  EXPECT_FALSE(s().users().sessions_valid_since("nobody"));
  s().users().add_refresh_token("mine", "u1", 2000, 10);
  s().users().add_refresh_token("theirs", "u2", 2000, 10);
  // Milliseconds past what 32 bits hold: the column keeps them whole.
  const std::int64_t changed = 1'781'234'567'891;
  s().users().end_sessions("u1", changed);
  EXPECT_EQ(s().users().sessions_valid_since("u1"), changed);
  EXPECT_EQ(s().users().sessions_valid_since("u2"), 0);
  EXPECT_FALSE(s().users().find_refresh_token("mine"));
  EXPECT_TRUE(s().users().find_refresh_token("theirs"));
}

// A setting name is unique per user, not globally: u2 may also own "first" while u1's second
// "first" conflicts.
TEST_P(StoreConformance, SettingsAreOnePerNameInCreationOrder) {
  add_user("u1", "a@example.com");
  add_user("u2", "b@example.com");
  s().users().add_setting("u1", {"s2", "later", false, "2026-01-02", "2026-01-02"});
  s().users().add_setting("u1", {"s1", "first", true, "2026-01-01", "2026-01-01"});
  s().users().add_setting("u2", {"s3", "first", true, "2026-01-01", "2026-01-01"});
  EXPECT_THROW(s().users().add_setting("u1", {"s4", "first", false, "2026-01-03", "2026-01-03"}),
               store::ConflictError);
  // Listed by creation time: s1, created earlier but added second, comes before s2.
  const auto settings = s().users().settings("u1");
  ASSERT_EQ(settings.size(), 2U);
  EXPECT_EQ(settings[0].id, "s1");
  EXPECT_EQ(settings[1].id, "s2");
  // Another user's setting is not found by id.
  EXPECT_FALSE(s().users().find_setting("u1", "s3"));
  // update_setting changes the name and the active flag, and stamps updated_at. The setting is
  // then found under its new name.
  s().users().update_setting("u1", "s2", "renamed", true, "2026-02-01");
  const auto renamed = s().users().find_setting_by_name("u1", "renamed");
  ASSERT_TRUE(renamed);
  EXPECT_TRUE(renamed->active);
  EXPECT_EQ(renamed->updated_at, "2026-02-01");
}

TEST_P(StoreConformance, ProjectsListInNavigationOrder) {
  add_user("u1", "a@example.com");
  add_team("t1", "u1");
  s().teams().add_member("t1", "u1", "member", "2026-01-01");
  add_project("older", "t1", "u1");
  add_project("personal", "t1", "u1", true);
  add_project("newer", "t1", "u1");
  add_project("placed2", "t1", "u1");
  add_project("placed1", "t1", "u1");
  add_project("at-zero", "t1", "u1");
  add_project("not-joined", "t1", "u1");
  // "not-joined" is left out of this loop, so u1 never joins it and it must not appear in the
  // navigation.
  for (const char* id : {"older", "personal", "newer", "placed2", "placed1", "at-zero"}) {
    s().projects().add_joined(id, "u1", "2026-01-01");
  }
  s().projects().set_position("placed1", "u1", 1.5);
  s().projects().set_position("placed2", "u1", 2.5);
  // Zero is a place like any other (a project dragged to the front); only none is unplaced.
  s().projects().set_position("at-zero", "u1", 0);
  // Placed projects come first by rising position: at-zero 0, then placed1 1.5, then placed2 2.5.
  // The unplaced joined ones follow.
  EXPECT_EQ(s().projects().navigation("u1", "t1"),
            (Ids{"at-zero", "placed1", "placed2", "personal", "newer", "older"}));
  EXPECT_EQ(s().projects().read_project("at-zero", "u1")->position, 0.0);
  EXPECT_EQ(s().projects().read_project("newer", "u1")->position, std::nullopt);
  EXPECT_EQ(s().projects().personal_project("t1", "u1"), "personal");
  // A user has one personal project per team; a second one conflicts.
  EXPECT_THROW(add_project("second-personal", "t1", "u1", true), store::ConflictError);
  // find_shared_project never returns a personal project, even by its own id.
  EXPECT_FALSE(s().projects().find_shared_project("personal"));
  EXPECT_EQ(s().projects().find_shared_project("older")->name, "Project older");
}

// One row per person per project. A second pending invite conflicts, and add_joined turns the
// pending row into a joined one instead of adding a row.
TEST_P(StoreConformance, AProjectListHasEachPersonOnce) {
  add_user("u1", "a@example.com");
  add_user("u2", "b@example.com", "invited");
  add_team("t1", "u1");
  add_project("p1", "t1", "u1");
  s().projects().add_joined("p1", "u1", "2026-01-01");
  s().projects().add_pending("p1", "u2", "u1", "2026-01-02");
  EXPECT_THROW(s().projects().add_pending("p1", "u2", "u1", "2026-01-03"), store::ConflictError);
  EXPECT_EQ(s().projects().member_status("p1", "u2"), "pending");
  EXPECT_EQ(s().projects().joined_members("p1"), (Ids{"u1"}));
  s().projects().add_joined("p1", "u2", "2026-01-04");
  EXPECT_EQ(s().projects().joined_members("p1"), (Ids{"u1", "u2"}));
  // members lists both rows in joining order. The account's state (invited) and the project status
  // (joined) are reported separately.
  const auto members = s().projects().members("p1");
  ASSERT_EQ(members.size(), 2U);
  EXPECT_EQ(members[1].id, "u2");
  EXPECT_EQ(members[1].account_state, "invited");
  EXPECT_EQ(members[1].status, "joined");
  // The viewer's own position and last view; someone off the list has neither.
  s().projects().set_position("p1", "u1", 3);
  EXPECT_EQ(s().projects().read_project("p1", "u1")->position, 3);
  EXPECT_EQ(s().projects().read_project("p1", "u1")->viewed_at, "2026-01-01");
  EXPECT_FALSE(s().projects().read_project("p1", "stranger")->viewed_at);
  s().projects().delete_project("p1");
  EXPECT_FALSE(s().projects().member_status("p1", "u1"));
}

TEST_P(StoreConformance, TasksKeepEveryFieldAndCountPerProject) {
  add_user("u1", "a@example.com");
  add_user("u2", "b@example.com");
  add_team("t1", "u1");
  add_project("p1", "t1", "u1");
  add_project("p2", "t1", "u1");
  add_project("hidden", "t1", "u1");
  s().projects().add_joined("p1", "u1", "2026-01-01");
  s().projects().add_joined("p2", "u1", "2026-01-01");
  // Numbering is per project and each call takes the next number: p1 gives 1 then 2, while p2
  // starts again at 1.
  s().states().create_state(
      {.id = "s1", .project_id = "p1", .value = "Backlog", .position = 1, .icon = 1});
  // Numbers count per project, from 1.
  EXPECT_EQ(s().tasks().next_code("p1"), 1);
  EXPECT_EQ(s().tasks().next_code("p1"), 2);
  EXPECT_EQ(s().tasks().next_code("p2"), 1);

  // Every field is filled, with edge values chosen on purpose: position_section is 0, a negative
  // and a tiny position, priority 0. These must come back unchanged rather than read as unset.
  store::TaskRow full;
  full.id = "full";
  full.project_id = "p1";
  full.state_id = "s1";
  full.id_code = 7;
  full.name = "Everything";
  full.color = "#123456";
  full.description = "[]";
  full.yjs_state = "AQID";
  full.position_section = 0;
  full.position_duedate = -2.5;
  full.position_asignee = 1e-9;
  full.priority = 0;
  full.deadline = "2026-03-01T08:30:00.000Z";
  full.completed_at = "2026-03-02T00:00:00.000Z";
  full.length = {.minutes = 1, .hours = 2, .days = 3, .weeks = 4};
  full.recurrent_frequency = "Weekly";
  full.recurrent_amount = 2;
  full.author_id = "u1";
  full.last_message = full.created_at = full.updated_at = "2026-03-01T00:00:00.000Z";
  s().tasks().create_task(full);
  EXPECT_THROW(s().tasks().create_task(full), store::ConflictError);
  // Only the required fields and a parent are set, so every optional field must read back empty.
  store::TaskRow bare;
  bare.id = "bare";
  bare.project_id = "p1";
  bare.name = "Nothing set";
  bare.parent_task_id = "full";
  bare.last_message = bare.created_at = bare.updated_at = "2026-03-01T00:00:01.000Z";
  s().tasks().create_task(bare);
  // A copy placed in "hidden", which u1 never joined; it must stay out of member_tasks.
  store::TaskRow elsewhere = bare;
  elsewhere.id = "elsewhere";
  elsewhere.project_id = "hidden";
  elsewhere.parent_task_id.reset();
  s().tasks().create_task(elsewhere);

  const auto read = s().tasks().find_task("full");
  ASSERT_TRUE(read);
  EXPECT_EQ(read->position_section, 0.0);
  EXPECT_EQ(read->position_duedate, -2.5);
  EXPECT_EQ(read->position_asignee, 1e-9);
  EXPECT_EQ(read->user_position, std::nullopt);
  EXPECT_EQ(read->priority, 0);
  EXPECT_EQ(read->yjs_state, "AQID");
  EXPECT_EQ(read->length.weeks, 4);
  EXPECT_EQ(read->deadline, full.deadline);
  const auto unset = s().tasks().find_task("bare");
  EXPECT_EQ(unset->state_id, std::nullopt);
  EXPECT_EQ(unset->position_section, std::nullopt);
  EXPECT_EQ(unset->priority, std::nullopt);
  EXPECT_EQ(unset->parent_task_id, "full");

  // p1's tasks are full then bare, which matches their creation times a second apart.
  Ids listed;
  for (const auto& task : s().tasks().project_tasks("p1")) listed.push_back(task.id);
  EXPECT_EQ(listed, (Ids{"full", "bare"}));
  // Of all the team's projects, only those the user has joined.
  listed.clear();
  for (const auto& task : s().tasks().member_tasks("u1", "t1")) listed.push_back(task.id);
  EXPECT_EQ(listed, (Ids{"full", "bare"}));
  EXPECT_EQ(s().tasks().tasks_in_state("s1"), (Ids{"full"}));

  // Assignees in the order given, replaced as a whole.
  s().tasks().set_assignees("full", {"u2", "u1"});
  EXPECT_EQ(s().tasks().assignees("full"), (Ids{"u2", "u1"}));
  s().tasks().set_assignees("bare", {"u1"});
  Ids pairs;
  for (const auto& a : s().tasks().project_assignees("p1"))
    pairs.push_back(a.task_id + ":" + a.user_id);
  EXPECT_EQ(pairs, (Ids{"full:u2", "full:u1", "bare:u1"}));
  // This gives 3 because it counts every assignment on tasks of projects u1 joined: full:u2,
  // full:u1 and bare:u1.
  EXPECT_EQ(s().tasks().member_assignees("u1", "t1").size(), 3U);
  s().tasks().set_assignees("full", {});
  EXPECT_TRUE(s().tasks().assignees("full").empty());

  // An update writes every field, clearing included; the task may change project.
  store::TaskRow changed = *read;
  changed.project_id = "p2";
  changed.id_code = 1;
  changed.state_id.reset();
  changed.deadline.reset();
  changed.priority = 3;
  changed.position_section = 42;
  s().tasks().update_task(changed);
  const auto after = s().tasks().find_task("full");
  EXPECT_EQ(after->project_id, "p2");
  EXPECT_EQ(after->deadline, std::nullopt);
  EXPECT_EQ(after->priority, 3);
  EXPECT_EQ(after->position_section, 42.0);
  EXPECT_EQ(after->author_id, "u1");

  // A project's tasks go with it.
  s().projects().delete_project("p1");
  EXPECT_FALSE(s().tasks().find_task("bare"));
  EXPECT_TRUE(s().tasks().find_task("full"));
}

TEST_P(StoreConformance, StatesListByPositionThenInTheOrderTheyWereMade) {
  add_user("u1", "a@example.com");
  add_team("t1", "u1");
  add_project("p1", "t1", "u1");
  add_project("p2", "t1", "u1");
  // The icon is always 1 here; only ids, projects and positions vary.
  const auto add_state = [this](const std::string& id, const std::string& project, int position) {
    s().states().create_state(
        {.id = id, .project_id = project, .value = "State " + id, .position = position, .icon = 1});
  };
  // Positions as sent: zero, negative and equal ones included.
  add_state("b", "p1", 2);
  add_state("tie-first", "p1", 5);
  add_state("a", "p1", -1);
  add_state("tie-second", "p1", 5);
  add_state("zero", "p1", 0);
  add_state("other", "p2", 1);
  const auto ids = [this](const std::string& project) {
    Ids list;
    for (const auto& state : s().states().project_states(project)) list.push_back(state.id);
    return list;
  };
  // Order is by rising position, -1, 0, 2, 5, 5, and the two 5s keep the order in which they were
  // created.
  EXPECT_EQ(ids("p1"), (Ids{"a", "zero", "b", "tie-first", "tie-second"}));
  // State ids are unique across projects: "b" is refused in p2 as well.
  EXPECT_THROW(add_state("b", "p2", 3), store::ConflictError);

  // find_state returns a copy. The edits below reach the store only through update_state.
  auto state = *s().states().find_state("b");
  EXPECT_EQ(state.project_id, "p1");
  state.value = "Renamed";
  state.position = 10;
  state.icon = 12;
  s().states().update_state(state);
  const auto read = s().states().find_state("b");
  EXPECT_EQ(read->value, "Renamed");
  EXPECT_EQ(read->position, 10);
  EXPECT_EQ(read->icon, 12);
  // With position 10, "b" now sorts last.
  EXPECT_EQ(ids("p1").back(), "b");

  s().states().delete_state("a");
  EXPECT_FALSE(s().states().find_state("a"));
  // A project's states go with it.
  s().projects().delete_project("p1");
  EXPECT_TRUE(ids("p1").empty());
  EXPECT_EQ(ids("p2"), (Ids{"other"}));
}

// Mails are listed per recipient in the order they were added, not by their timestamps: "One"
// carries the later time yet comes first.
TEST_P(StoreConformance, TheOutboxKeepsMailsInSendingOrder) {
  s().outbox().add_mail({"b@example.com", "One", "Body", std::nullopt, "2026-01-02"});
  s().outbox().add_mail({"a@example.com", "Two", "Body", "https://link", "2026-01-01"});
  s().outbox().add_mail({"b@example.com", "Three", "Body", "https://x", "2026-01-01"});
  const auto to_b = s().outbox().mails("b@example.com");
  ASSERT_EQ(to_b.size(), 2U);
  EXPECT_EQ(to_b[0].subject, "One");
  EXPECT_FALSE(to_b[0].link);
  EXPECT_EQ(to_b[1].subject, "Three");
  // An empty address lists every mail, three here.
  EXPECT_EQ(s().outbox().mails("").size(), 3U);
}

// The helpers write through s(), the same store the transaction was begun on, so they join it.
// Destroying the transaction without commit() undoes both writes.
TEST_P(StoreConformance, ATransactionCommitsWholeOrNotAtAll) {
  {
    const auto transaction = s().begin();
    add_user("u1", "a@example.com");
    add_team("t1", "u1");
  }
  EXPECT_FALSE(s().users().find_account("u1"));
  EXPECT_FALSE(s().teams().find_team("t1"));
  {
    const auto transaction = s().begin();
    add_user("u1", "a@example.com");
    transaction->commit();
  }
  // Another instance on the same data sees the commit.
  const auto other = open();
  EXPECT_TRUE(other->users().find_account("u1"));
}

// Readiness asks this while other instances write: a busy database is still a reachable one.
TEST_P(StoreConformance, AStoreIsReachableWhileAnotherInstanceWrites) {
  EXPECT_TRUE(s().reachable());
  const auto other = open();
  // The other instance keeps an uncommitted write open while both stores are asked; it is rolled
  // back when the test ends.
  const auto transaction = other->begin();
  other->users().create_user({.id = "u1",
                              .email = "a@example.com",
                              .state = "active",
                              .password_hash = std::nullopt,
                              .firstname = "F",
                              .lastname = "L",
                              .profile_img = std::nullopt,
                              .login = "",
                              .created_at = "2026-01-01"});
  EXPECT_TRUE(s().reachable());
  EXPECT_TRUE(other->reachable());
}

// Two instances, each on its own thread, each doing read-count-then-write in its transactions.
// If a transaction's read could go stale before its write, two writers would pick the same
// name and one would fail on uniqueness, or a count would be lost.
TEST_P(StoreConformance, TwoWritersCountingTogetherLoseNothing) {
  add_user("u1", "a@example.com");
  constexpr std::size_t kPerWriter = 40;
  std::vector<std::string> failures;
  std::mutex failures_mutex;
  const auto writer = [&] {
    const auto instance = open();
    for (std::size_t i = 0; i < kPerWriter; ++i) {
      try {
        const auto transaction = instance->begin();
        const auto count = instance->users().settings("u1").size();
        const std::string name = "n" + std::to_string(count);
        instance->users().add_setting("u1", {name, name, true, "2026-01-01", "2026-01-01"});
        transaction->commit();
      } catch (const std::exception& error) {
        const std::lock_guard lock(failures_mutex);
        failures.emplace_back(error.what());
      }
    }
  };
  std::thread first(writer);
  std::thread second(writer);
  first.join();
  second.join();
  // googletest builds the text after << only when the check fails, so front() is never called on
  // an empty vector.
  EXPECT_TRUE(failures.empty()) << failures.front();
  // The total is 2 times 40, which is 80: one setting from every pass of both writers.
  EXPECT_EQ(s().users().settings("u1").size(), 2 * kPerWriter);
}

// Reduces a page of events to their sequence numbers, so whole pages can be compared against the
// numbers append returned.
std::vector<std::int64_t> sequences(const std::vector<store::EventRow>& events) {
  std::vector<std::int64_t> numbers;
  for (const auto& event : events) numbers.push_back(event.sequence);
  return numbers;
}

// An empty log reports 0 as newest, and read_after(0, …) returns everything. read_after(n, limit)
// returns at most limit events numbered above n, in rising order.
TEST_P(StoreConformance, EventsReadBackInSequenceOrderFromAnyPoint) {
  EXPECT_EQ(s().events().newest(), 0);
  EXPECT_TRUE(s().events().read_after(0, 10).empty());
  std::vector<std::int64_t> appended;
  for (const auto* topic : {"subTeam", "subProject", "subUser"}) {
    const auto transaction = s().begin();
    appended.push_back(s().events().append(topic, R"({"id":")" + std::string(topic) + "\"}", 100));
    transaction->commit();
  }
  EXPECT_TRUE(std::is_sorted(appended.begin(), appended.end()));
  EXPECT_LT(appended[0], appended[1]);
  EXPECT_LT(appended[1], appended[2]);

  // Another instance on the same data reads what committed.
  const auto other = open();
  const auto all = other->events().read_after(0, 10);
  EXPECT_EQ(sequences(all), appended);
  ASSERT_EQ(all.size(), 3U);
  EXPECT_EQ(all[1].topic, "subProject");
  EXPECT_EQ(all[1].payload, R"({"id":"subProject"})");
  EXPECT_EQ(other->events().newest(), appended[2]);
  // From the middle, and a page at a time.
  EXPECT_EQ(sequences(other->events().read_after(appended[0], 10)),
            (std::vector<std::int64_t>{appended[1], appended[2]}));
  // With a limit of 1, only the next event, appended[1], comes back. A caller pages on by passing
  // the last number it received.
  EXPECT_EQ(sequences(other->events().read_after(appended[0], 1)),
            std::vector<std::int64_t>{appended[1]});
  EXPECT_TRUE(other->events().read_after(appended[2], 10).empty());
}

TEST_P(StoreConformance, AnEventRolledBackIsNeverReadAndItsNumberNeverComesBack) {
  // The transaction below is destroyed without commit(), so its append is rolled back.
  std::int64_t dropped = 0;
  {
    const auto transaction = s().begin();
    dropped = s().events().append("subTeam", "{}", 100);
  }
  EXPECT_TRUE(s().events().read_after(0, 10).empty());
  EXPECT_EQ(s().events().newest(), 0);
  const auto transaction = s().begin();
  const std::int64_t kept = s().events().append("subTeam", "{}", 100);
  transaction->commit();
  // A reader that saw nothing yet reads after 0; one must never read after a number that a
  // later event could still take, so numbers only rise, rolled back or not.
  EXPECT_GE(kept, dropped);
  EXPECT_EQ(sequences(s().events().read_after(0, 10)), std::vector<std::int64_t>{kept});
}

// Events are recorded at 100, 200, 300 and then 150, so the newest by number is not the newest by
// time.
TEST_P(StoreConformance, PruningDropsOldEventsButKeepsTheNewest) {
  std::vector<std::int64_t> appended;
  for (const std::int64_t at : {100, 200, 300, 150}) {
    const auto transaction = s().begin();
    appended.push_back(s().events().append("subTeam", "{}", at));
    transaction->commit();
  }
  // The newest, recorded at 150, stays with the one recorded at 300.
  EXPECT_EQ(s().events().prune(250), 2U);
  EXPECT_EQ(sequences(s().events().read_after(0, 10)),
            (std::vector<std::int64_t>{appended[2], appended[3]}));
  // The newest stays whatever its age, so a new reader still starts after it.
  EXPECT_EQ(s().events().prune(1000), 1U);
  EXPECT_EQ(s().events().prune(1000), 0U);
  EXPECT_EQ(s().events().newest(), appended[3]);
  EXPECT_EQ(sequences(s().events().read_after(0, 10)), std::vector<std::int64_t>{appended[3]});
  const auto transaction = s().begin();
  const std::int64_t next = s().events().append("subTeam", "{}", 1000);
  transaction->commit();
  // The next number still rises above the kept newest one.
  EXPECT_GT(next, appended[3]);
}

// Two instances append events while a third follows the log the way a listener does: always
// reading after the last number it saw. Were numbers handed out in another order than commits,
// a writer holding a smaller number could commit after the follower had read past it, and the
// follower would miss that event. Each writer keeps its transaction open a moment after
// appending, to give that fault its chance.
TEST_P(StoreConformance, AFollowerOfTheEventLogMissesNothingWhileTwoInstancesWrite) {
  // Thirty events per writer, 60 in all, which the follower must see exactly once.
  constexpr std::size_t kPerWriter = 30;
  std::vector<std::string> failures;
  std::mutex failures_mutex;
  const auto writer = [&](const std::string& name) {
    const auto instance = open();
    for (std::size_t i = 0; i < kPerWriter; ++i) {
      try {
        const auto transaction = instance->begin();
        instance->events().append("subTeam", name + std::to_string(i), 100);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        transaction->commit();
      } catch (const std::exception& error) {
        const std::lock_guard lock(failures_mutex);
        failures.emplace_back(error.what());
      }
    }
  };
  // Counts down as each writer returns, whether or not its appends failed. The follower keeps
  // reading until both are done.
  std::atomic<int> writing = 2;
  const auto write_then_count_down = [&](const std::string& name) {
    writer(name);
    --writing;
  };
  std::thread first(write_then_count_down, "a");
  std::thread second(write_then_count_down, "b");

  const auto follower = open();
  std::vector<std::string> seen;
  std::int64_t last = 0;
  // Reads one page; returns how many events it held.
  const auto follow = [&] {
    // Pages of 7, smaller than the total, so the follower moves through the log many times while
    // the writers commit.
    auto page = follower->events().read_after(last, 7);
    for (auto& event : page) {
      EXPECT_GT(event.sequence, last);
      last = event.sequence;
      seen.push_back(std::move(event.payload));
    }
    return page.size();
  };
  while (writing > 0) follow();
  first.join();
  second.join();
  // The rest after the writers are done: an event skipped earlier stays skipped.
  while (follow() > 0) {
  }
  EXPECT_TRUE(failures.empty()) << failures.front();
  std::sort(seen.begin(), seen.end());
  // After sorting, std::unique returns end() only when no payload appears twice.
  EXPECT_EQ(std::unique(seen.begin(), seen.end()), seen.end());
  EXPECT_EQ(seen.size(), 2 * kPerWriter);
}

// The window is 60 seconds with a limit of 2. allow counts an attempt only when it is allowed, and
// would_allow counts nothing.
TEST_P(StoreConformance, RateLimitersCountPerKeyInASlidingWindow) {
  const auto limiter = s().rate_limiter({.limit = 2, .window_seconds = 60});
  EXPECT_TRUE(limiter->allow("a", 1000));
  EXPECT_TRUE(limiter->would_allow("a", 1001));
  EXPECT_TRUE(limiter->would_allow("a", 1001));  // asking does not count
  EXPECT_TRUE(limiter->allow("a", 1010));
  EXPECT_FALSE(limiter->would_allow("a", 1020));
  EXPECT_FALSE(limiter->allow("a", 1020));
  EXPECT_TRUE(limiter->allow("b", 1020));  // keys count apart
  // The first attempt leaves the window; the refused one was never counted.
  EXPECT_TRUE(limiter->allow("a", 1061));
  EXPECT_FALSE(limiter->allow("a", 1062));
}

INSTANTIATE_TEST_SUITE_P(
    Sqlite, StoreConformance,
    ::testing::Values(Backend{"Sqlite",
                              [](const std::filesystem::path& directory) {
                                // The database file sits inside the test's directory, so every
                                // open on that directory reaches the same file.
                                return std::unique_ptr<store::Store>(
                                    store::SqliteStore::open(directory / "store.db"));
                              }}),
    [](const ::testing::TestParamInfo<Backend>& backend) { return backend.param.name; });

// A fresh schema of the shared test cluster per test, named in the test's directory so that a
// second open finds the same data.
INSTANTIATE_TEST_SUITE_P(
    Postgres, StoreConformance,
    ::testing::Values(Backend{"Postgres",
                              [](const std::filesystem::path& directory) {
                                // The first open asks the shared cluster for a fresh database and
                                // writes its URL into the test's directory. Later opens read that
                                // file back and connect to the same database.
                                const auto url_file = directory / "database-url";
                                if (!std::filesystem::exists(url_file)) {
                                  quorvia::testing::write_file(
                                      url_file,
                                      quorvia::testing::PgCluster::shared().fresh_database_url());
                                }
                                std::string url;
                                // operator>> stops at the first whitespace, so the stored URL is
                                // read as a single word.
                                std::ifstream(url_file) >> url;
                                return std::unique_ptr<store::Store>(store::PgStore::open(url));
                              }}),
    [](const ::testing::TestParamInfo<Backend>& backend) { return backend.param.name; });

}  // namespace
