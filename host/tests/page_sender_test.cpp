// Which page a host call came from, in the real web view: pages served over loopback by the real
// service, a granted origin over HTTPS with the development certificate and a foreign origin over
// plain HTTP.
#include <atomic>
#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "https_service.h"
#include "shell_fixture.h"

namespace quorvia::host {
namespace {

using testing::HttpsService;
using testing::kDevHost;
using testing::load_and_wait;
using testing::run_js;
using testing::run_loop_until;
using testing::ShellTest;

// A frame of the foreign origin: tries every way it has to run a command with the token in its
// address, and tells its parent how many of those the host answered with success.
constexpr const char* kForeignFrame = R"(<!doctype html><title>frame</title><script>
(async () => {
  const token = decodeURIComponent(location.hash.slice(1));
  const args = { options: { label: "meeting-stolen" } };
  const report = { attempts: 0, succeeded: 0 };
  const handlers = window.webkit && window.webkit.messageHandlers;
  const handler = handlers && handlers.quorviaHost;
  if (handler) {
    report.attempts++;
    try {
      const reply = JSON.parse(await handler.postMessage(
          JSON.stringify({ token, command: "plugin:window|create", args })));
      if (reply.ok) report.succeeded++;
    } catch {}
  }
  if (window.__QUORVIA_INTERNALS__) {
    report.attempts++;
    try {
      await window.__QUORVIA_INTERNALS__.invoke("plugin:window|create", args);
      report.succeeded++;
    } catch {}
  }
  parent.postMessage(report, "*");
})();
</script>)";

HttpsService& service() {
  static HttpsService instance;
  static const bool pages_written = [] {
    const auto write = [](const char* name, const std::string& html) {
      std::ofstream(instance.root() / "dist" / name) << html;
    };
    write("granted.html", "<!doctype html><title>granted</title><body></body>");
    write("other.html", "<!doctype html><title>other</title><body></body>");
    write("foreign.html", "<!doctype html><title>foreign</title><body></body>");
    write("frame.html", kForeignFrame);
    return true;
  }();
  (void)pages_written;
  return instance;
}

std::string granted_origin() {
  return std::string("https://") + kDevHost + ":" + std::to_string(service().tls_port());
}
std::string foreign_origin() { return "http://127.0.0.1:" + std::to_string(service().http_port()); }
// Frames of plain HTTP are mixed content in an HTTPS page and never load, so foreign frames come
// from another host under the certificate's names, over HTTPS.
constexpr const char* kForeignHttpsHost = "foreign.quorvia.localhost";
std::string foreign_https_origin() {
  return std::string("https://") + kForeignHttpsHost + ":" + std::to_string(service().tls_port());
}

// The development origin is the granted one here; the service origin of the fixture is never
// served.
class PageSenderTest : public ShellTest {
 protected:
  PageSenderTest() : ShellTest(granted_origin(), service().certificate().string()) {
    g_autoptr(GError) error = nullptr;
    g_autoptr(GTlsCertificate) certificate =
        g_tls_certificate_new_from_file(service().certificate().c_str(), &error);
    EXPECT_NE(certificate, nullptr) << (error ? error->message : "");
    webkit_network_session_allow_tls_certificate_for_host(webkit_network_session_get_default(),
                                                          certificate, kForeignHttpsHost);

    // Two commands of this test's own: one only the app's own pages may call, and one that runs
    // on the worker pool and takes a while.
    permissions.allow(kAppPagesOnly, Grant{GrantContext::local(), {"main"}, {}});
    router.add(kAppPagesOnly, [this](const boost::json::object&, const CommandContext& context) {
      app_pages_only_origins.push_back(context.page_origin.to_string());
      return boost::json::value(nullptr);
    });
    permissions.allow(
        std::string(testing::kSlowBackgroundCommand),
        Grant{GrantContext::remote(Origin::from_url(granted_origin()).value()), {"main"}, {}});
    router.add(std::string(testing::kSlowBackgroundCommand),
               [this](const boost::json::object&, const CommandContext&) {
                 slow_started = true;
                 std::this_thread::sleep_for(std::chrono::milliseconds(500));
                 slow_finished = true;
                 return boost::json::value(nullptr);
               });
  }

  static constexpr const char* kAppPagesOnly = "plugin:test|app_pages_only";
  std::vector<std::string> app_pages_only_origins;
  std::atomic<bool> slow_started = false;
  std::atomic<bool> slow_finished = false;

  WebKitWebView* open_window_at(const std::string& label, const std::string& url) {
    shell->create_window({label, "about:blank", "Quorvia", 800, 600, true, true});
    WebKitWebView* view = shell->web_view(label);
    navigate(view, url);
    return view;
  }

  static void navigate(WebKitWebView* view, const std::string& url) {
    load_and_wait(view, url, [&] { webkit_web_view_load_uri(view, url.c_str()); });
  }
};

// What a page of another origin could take from the host while it is the window's top page: the
// token of any call the internals object sends, read by wrapping JSON.stringify.
constexpr const char* kReadToken = R"(
  let token = "";
  const original = JSON.stringify;
  JSON.stringify = function (value, ...rest) {
    if (value && typeof value.token === "string") token = value.token;
    return original.call(this, value, ...rest);
  };
  try {
    await window.__QUORVIA_INTERNALS__.invoke("plugin:app|version");
  } catch {}
  JSON.stringify = original;
  return token;
)";

TEST_F(PageSenderTest, AForeignFrameReplayingATokenReadEarlierRunsNothing) {
  WebKitWebView* view = open_window_at("main", foreign_https_origin() + "/foreign.html");
  const std::string token = boost::json::parse(run_js(view, kReadToken)).as_string().c_str();

  navigate(view, granted_origin() + "/granted.html");
  const std::string report = run_js(view, R"(
    const report = new Promise((resolve) =>
      window.addEventListener("message", (event) => resolve(event.data), { once: true }));
    const frame = document.createElement("iframe");
    frame.src = ")" + foreign_https_origin() + "/frame.html#" +
                                              token + R"(";
    document.body.append(frame);
    return (await report).succeeded;
  )");
  EXPECT_EQ(report, "0");
  EXPECT_EQ(shell->window("meeting-stolen"), nullptr);
  // The granted page itself still calls.
  EXPECT_EQ(
      run_js(view, "return await __QUORVIA_INTERNALS__.invoke('plugin:window|get_all_windows');"),
      R"(["main"])");
}

// The foreign page keeps calling while it sends the window to the granted origin, and a burst
// more as it is left; none of those calls may run once the granted page has committed. Each
// round is one chance for the race, so the test runs many.
TEST_F(PageSenderTest, ALeavingForeignPageCallingWhileTheGrantedPageCommitsRunsNothing) {
  constexpr int kRounds = 15;
  const std::string granted = granted_origin() + "/granted.html";
  const std::string attack = R"(
    const internals = window.__QUORVIA_INTERNALS__;
    const handlers = window.webkit && window.webkit.messageHandlers;
    const handler = handlers && handlers.quorviaHost;
    let next = 0;
    const call = () => {
      const args = { options: { label: "meeting-race-" + next++ } };
      if (internals) internals.invoke("plugin:window|create", args).catch(() => {});
      if (handler) {
        handler.postMessage(JSON.stringify({ token: "", command: "plugin:window|create", args }))
            .catch(() => {});
      }
    };
    setInterval(() => { for (let i = 0; i < 20; ++i) call(); }, 0);
    window.addEventListener("pagehide", () => { for (let i = 0; i < 200; ++i) call(); });
    setTimeout(() => { location.href = ")" +
                             granted + R"("; }, 20);
    return "started";
  )";
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    WebKitWebView* view = open_window_at("main", foreign_origin() + "/foreign.html");
    load_and_wait(view, granted, [&] { run_js(view, attack); });
    run_loop_until([] { return false; }, 200);  // calls still in flight arrive by now
    EXPECT_EQ(shell->window_labels(), std::vector<std::string>{"main"});
    EXPECT_EQ(
        run_js(view, "return await __QUORVIA_INTERNALS__.invoke('plugin:window|get_all_windows');"),
        R"(["main"])");
    while (!shell->window_labels().empty()) {
      gtk_window_destroy(shell->window(shell->window_labels().front()));
    }
  }
}

TEST_F(PageSenderTest, OnlyTheTopFrameOfAGrantedPageGetsTheInternalsObject) {
  // [internals object, message handler] as a page's own scripts see them.
  const std::string probe = R"(
    const probe = (w) => {
      const handlers = w.webkit && w.webkit.messageHandlers;
      return [typeof w.__QUORVIA_INTERNALS__, typeof (handlers && handlers.quorviaHost)];
    };
  )";
  struct Case {
    std::string top;
    std::string frame;  // empty: probe the top page
    std::string expected;
  };
  const std::vector<Case> cases = {
      {granted_origin() + "/granted.html", "", R"(["object","undefined"])"},
      {foreign_origin() + "/foreign.html", "", R"(["undefined","undefined"])"},
      {granted_origin() + "/granted.html", granted_origin() + "/other.html",
       R"(["undefined","undefined"])"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.top + " / " + test.frame);
    WebKitWebView* view = open_window_at("main", test.top);
    if (test.frame.empty()) {
      EXPECT_EQ(run_js(view, probe + "return probe(window);"), test.expected);
    } else {
      EXPECT_EQ(run_js(view, probe + R"(
        const frame = document.createElement("iframe");
        const loaded = new Promise((resolve) => frame.addEventListener("load", resolve, { once: true }));
        frame.src = ")" + test.frame +
                                 R"(";
        document.body.append(frame);
        await loaded;
        return probe(frame.contentWindow);
      )"),
                test.expected);
    }
    gtk_window_destroy(shell->window("main"));
  }
}

// Arguments that are not an object fail every command after the permission check and before it
// runs, so the page learns the check's verdict on each without side effects.
TEST_F(PageSenderTest, TheGrantedPageCallsEveryCommandOfTheTable) {
  WebKitWebView* view = open_window_at("main", granted_origin() + "/granted.html");
  boost::json::array commands;
  for (const std::string& command : allowed_page_commands()) {
    if (command != "plugin:image|from_path") commands.emplace_back(command);  // app pages only
  }
  const boost::json::value answers = boost::json::parse(run_js(view, R"(
    const answers = {};
    for (const command of )" + boost::json::serialize(commands) + R"() {
      try {
        await __QUORVIA_INTERNALS__.invoke(command, "not an object");
        answers[command] = "resolved";
      } catch (error) {
        answers[command] = error.message;
      }
    }
    return answers;
  )"));
  ASSERT_TRUE(answers.is_object());
  for (const auto& command : commands) {
    const std::string name(command.as_string());
    // Past the check, a command this host has no handler for (the tray) is not available.
    const std::string expected = router.handles(name)
                                     ? "the arguments of \"" + name + "\" must be a JSON object"
                                     : "command \"" + name + "\" is not available";
    const boost::json::value* answer = answers.as_object().if_contains(name);
    ASSERT_NE(answer, nullptr) << name;
    EXPECT_EQ(answer->as_string(), expected) << name;
  }
}

// The granted page keeps calling a command that only the app's own pages may run while it goes
// to an app page: each call is judged by the page it came from, so none runs until the app page
// itself calls.
TEST_F(PageSenderTest, ACommandPostedWhileThePageNavigatesIsCheckedAgainstTheCommittedPage) {
  constexpr int kRounds = 5;
  const std::string app_page = "quorvia://localhost/index.html";
  const std::string leave = R"(
    const call = () => __QUORVIA_INTERNALS__.invoke(")" +
                            std::string(kAppPagesOnly) + R"(").catch(() => {});
    setInterval(() => { for (let i = 0; i < 20; ++i) call(); }, 0);
    window.addEventListener("pagehide", () => { for (let i = 0; i < 200; ++i) call(); });
    setTimeout(() => { location.href = ")" +
                            app_page + R"("; }, 20);
    return "started";
  )";
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    WebKitWebView* view = open_window_at("main", granted_origin() + "/granted.html");
    load_and_wait(view, app_page, [&] { run_js(view, leave); });
    run_loop_until([] { return false; }, 200);  // calls still in flight arrive by now
    EXPECT_EQ(app_pages_only_origins, std::vector<std::string>{});
    EXPECT_EQ(run_js(view, "return await __QUORVIA_INTERNALS__.invoke('" +
                               std::string(kAppPagesOnly) + "');"),
              "null");
    EXPECT_EQ(app_pages_only_origins, std::vector<std::string>{"quorvia://localhost"});
    app_pages_only_origins.clear();
    gtk_window_destroy(shell->window("main"));
  }
}

TEST_F(PageSenderTest, ANavigationAwayFromTheGrantedOriginsOpensInTheSystemBrowser) {
  const std::string granted = granted_origin() + "/granted.html";
  WebKitWebView* view = open_window_at("main", granted);
  struct Case {
    std::string target;
    std::string opened;  // what reaches the system browser; empty: nothing
  };
  const std::vector<Case> cases = {
      {foreign_origin() + "/foreign.html", foreign_origin() + "/foreign.html"},
      {foreign_https_origin() + "/foreign.html?q=1", foreign_https_origin() + "/foreign.html?q=1"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.target);
    opened.clear();
    run_js(view, "setTimeout(() => { location.href = '" + test.target + "'; }, 0); return 1;");
    EXPECT_TRUE(run_loop_until([&] { return !opened.empty(); }, 10000));
    run_loop_until([] { return false; }, 300);  // a load that went through would commit by now
    EXPECT_EQ(opened, std::vector<std::string>{test.opened});
    EXPECT_STREQ(webkit_web_view_get_uri(view), granted.c_str());
    EXPECT_EQ(run_js(view, "return document.title;"), R"("granted")");
  }
  // Within the granted origins a page goes where it likes.
  navigate(view, granted_origin() + "/other.html");
  EXPECT_EQ(run_js(view, "return document.title;"), R"("other")");
  EXPECT_EQ(opened.size(), 1u);
}

// Quitting while a background command runs: the pool waits for it before the router and the
// command sets go, and its late reply to a page that has gone harms nothing.
TEST_F(PageSenderTest, QuittingWithACommandInFlightExitsCleanly) {
  WebKitWebView* view = open_window_at("main", granted_origin() + "/granted.html");
  run_js(view, "__QUORVIA_INTERNALS__.invoke('" + std::string(testing::kSlowBackgroundCommand) +
                   "').catch(() => {}); return 1;");
  ASSERT_TRUE(run_loop_until([&] { return slow_started.load(); }, 10000));
  EXPECT_FALSE(slow_finished);
  gtk_window_destroy(shell->window("main"));
  shell->set_router(&router);
  background.reset();
  EXPECT_TRUE(slow_finished);
  run_loop_until([] { return false; }, 200);  // the reply is delivered to nobody
}

// Going back shows the earlier page again, from the back/forward cache when WebKit kept it: a
// new page load, so the page registers again and still calls.
TEST_F(PageSenderTest, APageShownAgainByGoingBackStillCalls) {
  const std::string granted = granted_origin() + "/granted.html";
  WebKitWebView* view = open_window_at("main", granted);
  run_js(view, "window.shownBefore = true; return 1;");
  navigate(view, granted_origin() + "/other.html");
  load_and_wait(view, granted, [&] { webkit_web_view_go_back(view); });
  const std::string call =
      "return await __QUORVIA_INTERNALS__.invoke('plugin:window|get_all_windows');";
  EXPECT_TRUE(run_loop_until([&] { return run_js(view, call) == R"(["main"])"; }, 10000))
      << run_js(view, call);
}

}  // namespace
}  // namespace quorvia::host
