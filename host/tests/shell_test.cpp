// Runs the real GTK windows and WebKit web views; needs a display (the test run uses Xvfb).
#include "gtk/app_icon.h"
#include "shell_fixture.h"
#include "x11_move.h"

namespace quorvia::host {
namespace {

using testing::kServiceOrigin;
using testing::load_and_wait;
using testing::run_js;
using testing::run_loop_until;
using testing::ShellTest;
// The icon checks below rely on install_app_icon having run first; opening the page creates the
// window labelled "main", which the fixture's shell then hands back by that label.
TEST_F(ShellTest, MainWindowShowsItsPageWithTheInternalsObjectOnly) {
  install_app_icon();
  WebKitWebView* view = open_page("main", std::string(kServiceOrigin) + "/");
  GtkWindow* window = shell->window("main");
  EXPECT_STREQ(gtk_window_get_title(window), "Quorvia");
  // The product icon, compiled in, is what windows show.
  EXPECT_STREQ(gtk_window_get_default_icon_name(), kAppIconName);
  EXPECT_TRUE(gtk_icon_theme_has_icon(
      gtk_icon_theme_get_for_display(gtk_widget_get_display(GTK_WIDGET(window))), kAppIconName));
  // Both start at 0, so a size the window never got shows up as 0 in the checks rather than as an
  // undefined value.
  int width = 0;
  int height = 0;
  gtk_window_get_default_size(window, &width, &height);
  EXPECT_EQ(width, 1600);
  EXPECT_EQ(height, 900);
  // Opening the page is expected to create exactly one window, so the label list holds "main" and
  // nothing else.
  EXPECT_EQ(shell->window_labels(), std::vector<std::string>{"main"});

  // Globals beyond those of a bare web view showing the same page.
  GtkWidget* bare = webkit_web_view_new();
  GtkWidget* bare_window = gtk_window_new();
  gtk_window_set_child(GTK_WINDOW(bare_window), bare);
  // The HTML is given the service origin as its base address, so both pages share an origin and
  // any globals that depend on the origin match between them.
  load_and_wait(WEBKIT_WEB_VIEW(bare), std::string(kServiceOrigin) + "/", [&] {
    webkit_web_view_load_html(WEBKIT_WEB_VIEW(bare), "<!doctype html><title>page</title>",
                              (std::string(kServiceOrigin) + "/").c_str());
  });
  // Both views return their global names sorted as a JSON array, which run_js hands back as text
  // to be parsed below.
  const std::string list_globals = "return Object.getOwnPropertyNames(window).sort();";
  const boost::json::array bare_globals =
      boost::json::parse(run_js(WEBKIT_WEB_VIEW(bare), list_globals)).as_array();
  const boost::json::array host_globals = boost::json::parse(run_js(view, list_globals)).as_array();
  // A name counts as added only when the host page has it and the bare page lacks it; names found
  // only in the bare page are ignored.
  std::vector<std::string> added;
  for (const auto& name : host_globals) {
    if (std::find(bare_globals.begin(), bare_globals.end(), name) == bare_globals.end()) {
      added.emplace_back(name.as_string());
    }
  }
  // Any extra injected global, or a missing internals object, makes this list differ from the
  // single expected name.
  EXPECT_EQ(added, std::vector<std::string>{kInternalsObject});
  // Destroying the window also takes down the bare web view it holds, so it does not outlive this
  // check.
  gtk_window_destroy(GTK_WINDOW(bare_window));

  // With only the main window open, the command resolves to a JSON array holding the one label.
  EXPECT_EQ(
      run_js(view, "return await __QUORVIA_INTERNALS__.invoke('plugin:window|get_all_windows');"),
      R"(["main"])");
  EXPECT_EQ(run_js(view, "return await __QUORVIA_INTERNALS__.invoke('plugin:app|version');"),
            R"("3.1.49")");
}

// Memory: every window, the main one and those pages open, paints on the CPU and is drawn by
// GTK's cairo renderer, so neither process uses a GL driver for it; pages keep their scripts.
TEST_F(ShellTest, WindowsPaintOnTheCpu) {
  // Two windows with different labels and pages are opened, so the settings checks cover both the
  // main window and one opened for a page.
  open_page("main", std::string(kServiceOrigin) + "/");
  open_page("meeting", std::string(kServiceOrigin) + "/meeting");
  for (const char* label : {"main", "meeting"}) {
    // Each failure inside the loop is tagged with the label that was being checked.
    SCOPED_TRACE(label);
    WebKitSettings* settings = webkit_web_view_get_settings(shell->web_view(label));
    EXPECT_EQ(webkit_settings_get_hardware_acceleration_policy(settings),
              WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
    // Turning hardware acceleration off must leave scripts on; the run_js below also shows the
    // meeting page still executes JavaScript.
    EXPECT_TRUE(webkit_settings_get_enable_javascript(settings));
    EXPECT_TRUE(GSK_IS_CAIRO_RENDERER(gtk_native_get_renderer(GTK_NATIVE(shell->window(label)))));
  }
  EXPECT_EQ(run_js(shell->web_view("meeting"), "return 6 * 7;"), "42");
  // Nor does GTK open a GL display of its own.
  GError* error = nullptr;
  // A false result means GTK cannot ready GL on the default display; the call fills error in that
  // case, and g_clear_error frees it and resets it to null.
  EXPECT_FALSE(gdk_display_prepare_gl(gdk_display_get_default(), &error));
  g_clear_error(&error);
}

// Each case opens a window with the given label at the given address and invokes one command; an
// expected "[" means the call resolved with an array, and "rejected" means the host refused it.
TEST_F(ShellTest, ChecksEveryCallAgainstTheWindowLabelAndThePageAddress) {
  struct Case {
    std::string label;
    std::string address;
    std::string command;
    std::string expected;  // the page's result, or the start of its rejection
  };
  const std::vector<Case> cases = {
      {"main", "https://app.quorvia.test/", "plugin:window|get_all_windows", "["},
      {"meeting-abc", "https://app.quorvia.test/meetingroom/abc", "plugin:window|get_all_windows",
       "["},
      {"main", "quorvia://localhost/index.html", "plugin:window|get_all_windows", "["},
      // Not a window the table names.
      {"window-123-ab", "https://app.quorvia.test/", "plugin:window|get_all_windows", "rejected"},
      // Not the service origin: another domain, plain HTTP, another port.
      {"main", "https://evil.test/", "plugin:window|get_all_windows", "rejected"},
      {"main", "http://app.quorvia.test/", "plugin:window|get_all_windows", "rejected"},
      {"main", "https://app.quorvia.test:8443/", "plugin:window|get_all_windows", "rejected"},
      // Not in the table at all, though this host has a handler for it.
      {"main", "https://app.quorvia.test/", "plugin:window|set_focus", "rejected"},
      // In the table, but this host has no tray.
      {"main", "https://app.quorvia.test/", "plugin:tray|new", "rejected"},
  };
  // The window is destroyed after each case, so the same label, such as "main", can be opened
  // again at another address in the next one.
  for (const Case& test : cases) {
    SCOPED_TRACE(test.label + " at " + test.address + " calls " + test.command);
    WebKitWebView* view = open_page(test.label, test.address);
    const std::string result =
        run_js(view, "return await __QUORVIA_INTERNALS__.invoke('" + test.command + "', {});");
    // A prefix match is used because rejection messages carry details after "rejected"; the full
    // result is printed when the check fails.
    EXPECT_TRUE(result.starts_with(test.expected)) << result;
    gtk_window_destroy(shell->window(test.label));
  }
  // The fixture's set_focus_runs count stays 0, so the refused set_focus case never reached its
  // handler.
  EXPECT_EQ(set_focus_runs, 0);
}

TEST_F(ShellTest, PagesCannotPostToTheHostsMessageHandlerThemselves) {
  WebKitWebView* view = open_page("main", std::string(kServiceOrigin) + "/");
  // What a script could try instead of the internals object: posting to the handler directly.
  // The handler lives in the host's own script world, out of the page's reach.
  const std::string result =
      run_js(view,
             "const reply = await window.webkit.messageHandlers.quorviaHost.postMessage("
             "JSON.stringify({token: 'guess', command: 'plugin:window|set_focus', args: {}}));"
             "return JSON.parse(reply);");
  // Only a refusal is accepted here, and the count below shows that set_focus did not run either.
  EXPECT_TRUE(result.starts_with("rejected: ")) << result;
  EXPECT_EQ(set_focus_runs, 0);
}

// A meeting window is created from the main page; the test then checks that a second window with
// the same label is refused, and that the new page can call commands and send events back to main.
TEST_F(ShellTest, PageOpensAMeetingWindowThatCanCallTheSameCommands) {
  WebKitWebView* main_view = open_page("main", std::string(kServiceOrigin) + "/");
  // Listeners for window-created and window-error are registered before creating, so both the
  // success and the failure of the duplicate attempt get recorded; the 100 ms wait lets both event
  // callbacks land before the script returns.
  const std::string created = run_js(main_view, R"(
    const internals = window.__QUORVIA_INTERNALS__;
    const events = [];
    for (const name of ["window-created", "window-error"]) {
      const handler = internals.transformCallback((event) => events.push([event.event, event.payload.label]));
      await internals.invoke("plugin:event|listen", { event: name, handler });
    }
    await internals.invoke("plugin:webview|create_webview_window", {
      options: { label: "meeting-42", url: "quorvia://localhost/meeting.html", title: "Meeting", focus: true, visible: true },
    });
    let again = "resolved";
    try {
      await internals.invoke("plugin:webview|create_webview_window", {
        options: { label: "meeting-42", url: "quorvia://localhost/meeting.html", title: "Meeting" },
      });
    } catch (error) {
      again = "rejected";
    }
    await new Promise((resolve) => setTimeout(resolve, 100));
    return { events, again };
  )");
  // Success comes first and the error for the reused label second, while the second invoke itself
  // rejects.
  EXPECT_EQ(
      created,
      R"({"events":[["window-created","meeting-42"],["window-error","meeting-42"]],"again":"rejected"})");
  ASSERT_NE(shell->window("meeting-42"), nullptr);
  EXPECT_STREQ(gtk_window_get_title(shell->window("meeting-42")), "Meeting");

  WebKitWebView* meeting = shell->web_view("meeting-42");
  // The loop is pumped until the new page has finished loading; the title "meeting page" shows
  // that meeting.html was the page served.
  EXPECT_TRUE(run_loop_until([&] {
    return run_js(meeting, "return document.readyState === 'complete' && document.title;") ==
           R"("meeting page")";
  }));
  // A "meeting-*" label is allowed to list windows, and the labels come back in creation order.
  EXPECT_EQ(run_js(meeting,
                   "return await __QUORVIA_INTERNALS__.invoke('plugin:window|get_all_windows');"),
            R"(["main","meeting-42"])");
  // The same page is refused show and set_focus, so access is granted per command, not per window.
  for (const char* command : {"plugin:window|show", "plugin:window|set_focus"}) {
    EXPECT_TRUE(run_js(meeting,
                       std::string("return await __QUORVIA_INTERNALS__.invoke('") + command + "');")
                    .starts_with("rejected"))
        << command;
  }
  EXPECT_EQ(set_focus_runs, 0);

  // Events reach listeners in other windows.
  run_js(main_view, R"(
    const internals = window.__QUORVIA_INTERNALS__;
    window.heard = [];
    const handler = internals.transformCallback((event) => window.heard.push(event.payload));
    await internals.invoke("plugin:event|listen", { event: "meeting:ping", handler });
  )");
  // emit_to addresses the main window by its label, so only listeners there receive the payload.
  run_js(meeting,
         "await __QUORVIA_INTERNALS__.invoke('plugin:event|emit_to', {target: 'main', event: "
         "'meeting:ping', payload: {n: 1}});");
  // Delivery happens asynchronously, so the loop waits until heard is non-empty before its exact
  // contents are compared.
  EXPECT_TRUE(run_loop_until([&] { return run_js(main_view, "return window.heard;") != "[]"; }));
  EXPECT_EQ(run_js(main_view, "return window.heard;"), R"([{"n":1}])");
}

// Creation here takes two steps: a bare window first, then a web view attached to it by the
// window's label.
TEST_F(ShellTest, PageCreatesABareWindowThenAddsAWebViewThatCallsByTheWindowsLabel) {
  WebKitWebView* main_view = open_page("main", std::string(kServiceOrigin) + "/");
  // Both create calls resolve to null. webviewsBefore shows that the new window starts without a
  // web view. Afterwards the window list holds meeting-7 while the web view list holds room-7, and
  // only the two created events are heard, with no error events.
  EXPECT_EQ(
      run_js(main_view, R"(
    const internals = window.__QUORVIA_INTERNALS__;
    window.heard = [];
    for (const name of ["window-created", "window-error", "webview-created", "webview-error"]) {
      const handler = internals.transformCallback((event) => window.heard.push([event.event, event.payload.label]));
      await internals.invoke("plugin:event|listen", { event: name, handler });
    }
    const created = await internals.invoke("plugin:window|create", {
      options: { label: "meeting-7", title: "Meeting", focus: true, visible: true },
    });
    const webviewsBefore = await internals.invoke("plugin:webview|get_all_webviews");
    const added = await internals.invoke("plugin:webview|create_webview", {
      windowLabel: "meeting-7",
      options: { label: "room-7", url: "quorvia://localhost/meeting.html" },
    });
    await new Promise((resolve) => setTimeout(resolve, 100));
    return {
      created,
      added,
      webviewsBefore,
      windows: await internals.invoke("plugin:window|get_all_windows"),
      webviews: await internals.invoke("plugin:webview|get_all_webviews"),
      heard: window.heard,
    };
  )"),
      R"({"created":null,"added":null,"webviewsBefore":["main"],"windows":["main","meeting-7"],)"
      R"("webviews":["main","room-7"],"heard":[["window-created","meeting-7"],["webview-created","room-7"]]})");
  ASSERT_NE(shell->window("meeting-7"), nullptr);
  EXPECT_STREQ(gtk_window_get_title(shell->window("meeting-7")), "Meeting");

  // The added web view's page is checked by its window's label, "meeting-*", so it may call.
  WebKitWebView* room = shell->web_view("meeting-7");
  ASSERT_NE(room, nullptr);
  EXPECT_TRUE(run_loop_until([&] {
    return run_js(room, "return document.readyState === 'complete' && document.title;") ==
           R"("meeting page")";
  }));
  // title is called without a label and so answers for the calling window, while webview_size
  // names the web view room-7 explicitly.
  EXPECT_EQ(run_js(room, R"(
    const invoke = window.__QUORVIA_INTERNALS__.invoke;
    const size = await invoke("plugin:webview|webview_size", { label: "room-7" });
    return [await invoke("plugin:window|title"), size.width > 0 && size.height > 0];
  )"),
            R"(["Meeting",true])");
}

// Each rejection message is compared in full, so its wording and the quoted label are both
// checked.
TEST_F(ShellTest, WindowAndWebViewCreationRejectsWithTheReason) {
  WebKitWebView* main_view = open_page("main", std::string(kServiceOrigin) + "/");
  const std::string invoke = "return await __QUORVIA_INTERNALS__.invoke(";
  struct Case {
    std::string call;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"'plugin:webview|create_webview', {windowLabel: 'meeting-none', options: {label: 'v', "
       "url: '/x'}}",
       R"(rejected: no window labelled "meeting-none")"},
      {"'plugin:webview|create_webview', {windowLabel: 'main', options: {label: 'v', url: "
       "'/x'}}",
       R"(rejected: the window "main" already holds a web view)"},
      {"'plugin:window|create', {options: {label: 'main'}}",
       R"(rejected: a window labelled "main" already exists)"},
      {"'plugin:window|create', {options: {label: 'bad label'}}",
       R"(rejected: invalid window label "bad label")"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.call);
    EXPECT_EQ(run_js(main_view, invoke + test.call + ");"), test.expected);
  }
  // None of the refused calls left a window behind.
  EXPECT_EQ(shell->window_labels(), std::vector<std::string>{"main"});

  // A window the table does not name: creating is refused to its page, and a web view a page
  // adds to such a window may call nothing either.
  WebKitWebView* other = open_page("window-1", std::string(kServiceOrigin) + "/");
  EXPECT_EQ(run_js(other, invoke + "'plugin:window|create', {options: {label: 'meeting-9'}});"),
            R"(rejected: window "window-1" may not call "plugin:window|create")");
  EXPECT_EQ(
      run_js(other, invoke + "'plugin:webview|create_webview', {windowLabel: 'main', options: "
                             "{label: 'v', url: '/x'}});"),
      R"(rejected: window "window-1" may not call "plugin:webview|create_webview")");
  // The refused create left no meeting-9 window.
  EXPECT_EQ(shell->window("meeting-9"), nullptr);

  // The main page may create a window under an unlisted label and add a web view to it; the page
  // inside that window is then refused, as the check below shows.
  EXPECT_EQ(run_js(main_view, R"(
    const invoke = window.__QUORVIA_INTERNALS__.invoke;
    await invoke("plugin:window|create", { options: { label: "window-2" } });
    return await invoke("plugin:webview|create_webview", {
      windowLabel: "window-2", options: { label: "plain-2", url: "quorvia://localhost/meeting.html" },
    });
  )"),
            "null");
  WebKitWebView* plain = shell->web_view("window-2");
  ASSERT_NE(plain, nullptr);
  EXPECT_TRUE(run_loop_until([&] {
    return run_js(plain, "return document.readyState === 'complete' && document.title;") ==
           R"("meeting page")";
  }));
  // Even get_all_windows, which pages in main and meeting windows may call, is refused to
  // window-2.
  EXPECT_EQ(run_js(plain, invoke + "'plugin:window|get_all_windows');"),
            R"(rejected: window "window-2" may not call "plugin:window|get_all_windows")");
}

// Under X11 the positions come from the X server (the test display is Xvfb, with no window
// manager, so the window has no decorations around it).
TEST_F(ShellTest, PageReadsWhereItsWindowIsOnTheScreen) {
  WebKitWebView* view = open_page("main", std::string(kServiceOrigin) + "/");
  GtkWindow* window = shell->window("main");
  // The window must be mapped before it has an X window that can be moved; if it never maps, the
  // test stops here.
  ASSERT_TRUE(run_loop_until([&] { return gtk_widget_get_mapped(GTK_WIDGET(window)); }));
  ASSERT_TRUE(testing::move_x11_window(window, 123, 45)) << "the test display is not X11";
  // Both positions are expected to equal the 123, 45 the window was just moved to.
  EXPECT_EQ(run_js(view, R"(
    const invoke = window.__QUORVIA_INTERNALS__.invoke;
    return [await invoke("plugin:window|outer_position"), await invoke("plugin:window|inner_position")];
  )"),
            R"([{"x":123,"y":45},{"x":123,"y":45}])");
}

// The label meeting-x can be reused across the loop because each attempt is expected to be refused
// and to create nothing.
TEST_F(ShellTest, WindowsOpenOnlyWebAndAppAddresses) {
  WebKitWebView* view = open_page("main", std::string(kServiceOrigin) + "/");
  for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "data:text/html,hi"}) {
    const std::string result = run_js(
        view,
        std::string(
            "return await __QUORVIA_INTERNALS__.invoke('plugin:webview|create_webview_window', "
            "{options: {label: 'meeting-x', url: '") +
            url + "'}});");
    EXPECT_TRUE(result.starts_with("rejected")) << url << ": " << result;
  }
  EXPECT_EQ(shell->window("meeting-x"), nullptr);
}

// Each case loads in a fresh window labelled meeting-scheme, destroyed after the case, and the
// page title tells which embedded file was served.
TEST_F(ShellTest, AppSchemeServesEmbeddedFilesAndFallsBackToTheIndex) {
  struct Case {
    std::string url;
    std::string title;
  };
  const std::vector<Case> cases = {
      {"quorvia://localhost/index.html", "client index"},
      {"quorvia://localhost/meeting", "meeting page"},   // + ".html"
      {"quorvia://localhost/overview", "client index"},  // a client route
      {"quorvia://localhost/", "client index"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.url);
    WebKitWebView* view = open_app_page("meeting-scheme", test.url);
    // run_js returns the title as a JSON string, hence the added quotes.
    EXPECT_EQ(run_js(view, "return document.title;"), "\"" + test.title + "\"");
    gtk_window_destroy(shell->window("meeting-scheme"));
  }
  // A script from the table runs in a page of the app scheme.
  WebKitWebView* view = open_app_page("main", "quorvia://localhost/index.html");
  // The promise rejects if the script fails to load, so the result can only be "true" if /app.js
  // loaded from the app scheme and set window.appLoaded.
  EXPECT_EQ(run_js(view, R"(
    await new Promise((resolve, reject) => {
      const script = document.createElement("script");
      script.src = "/app.js";
      script.onload = resolve;
      script.onerror = () => reject(new Error("load failed"));
      document.head.append(script);
    });
    return window.appLoaded;
  )"),
            "true");
}

// Two fixture lists are checked: launched collects what goes to the system launcher and opened
// collects what goes to the opener.
TEST_F(ShellTest, LinkInterceptorsSendOutsideLinksToTheSystem) {
  WebKitWebView* view = open_page("main", std::string(kServiceOrigin) + "/", R"(<!doctype html>
    <a id="blank" href="https://example.com/blank" target="_blank"><span id="inner">out</span></a>
    <a id="tel" href="tel:123" target="_blank">call</a>
    <a id="control" href="https://example.com/control">control</a>
    <a id="plain" href="https://example.com/plain">plain</a>
    <a id="ftp" href="ftp://example.com/file" target="_blank">ftp</a>)");
  // According to the lists checked below, the click on the span inside the _blank link counts as a
  // click on that link, and the tel link is launched. A ctrl-click on control is opened. The plain
  // click, the ftp link and the ctrl+alt click produce nothing.
  run_js(view, R"(
    const click = (id, init = {}) => document.getElementById(id).dispatchEvent(
      new MouseEvent("click", { bubbles: true, cancelable: true, button: 0, ...init }));
    // Navigation would replace the page; keep it for the rest of the clicks.
    window.addEventListener("click", (event) => event.preventDefault());
    click("inner");
    click("tel");
    click("control", { ctrlKey: true });
    click("plain");
    click("ftp");
    click("plain", { ctrlKey: true, altKey: true });
  )");
  // The wait runs up to 10000 ms for the two launches and the one open the clicks should cause.
  ASSERT_TRUE(run_loop_until([&] { return launched.size() >= 2 && !opened.empty(); }, 10000));
  run_loop_until([] { return false; }, 300);  // any stray call would arrive by now
  // The order of the list follows the order of the clicks: blank before tel.
  EXPECT_EQ(launched, (std::vector<std::string>{"https://example.com/blank", "tel:123"}));
  EXPECT_EQ(opened, std::vector<std::string>{"https://example.com/control"});
}

TEST_F(ShellTest, OpenerRefusesAddressesOutsideItsScope) {
  WebKitWebView* view = open_page("main", std::string(kServiceOrigin) + "/");
  // An https address inside the opener's scope resolves to null and is recorded in opened.
  EXPECT_EQ(run_js(view,
                   "return await __QUORVIA_INTERNALS__.invoke('plugin:opener|open_url', {url: "
                   "'https://example.com/doc'});"),
            "null");
  EXPECT_TRUE(run_js(view,
                     "return await __QUORVIA_INTERNALS__.invoke('plugin:opener|open_url', "
                     "{url: 'tel:123'});")
                  .starts_with("rejected"));
  // The refused tel address never reached the opener, so opened holds only the https document.
  EXPECT_EQ(opened, std::vector<std::string>{"https://example.com/doc"});
}

TEST_F(ShellTest, NotificationShimStandsInForTheWebNotificationInterface) {
  WebKitWebView* view = open_page("main", std::string(kServiceOrigin) + "/");
  // Assigning to permission must throw, and the message caught is returned so it can be compared.
  EXPECT_EQ(run_js(view, R"(
    try {
      Notification.permission = "granted";
      return "assigned";
    } catch (error) {
      return error.message;
    }
  )"),
            R"("Readonly property")");
  // Permission is polled rather than read once, since the check allows it to turn "granted" only
  // after some delay.
  EXPECT_TRUE(run_loop_until(
      [&] { return run_js(view, "return Notification.permission;") == R"("granted")"; }));
  EXPECT_EQ(run_js(view, "return await Notification.requestPermission();"), R"("granted")");
  // Constructing a Notification is expected to reach the fixture's shown list, carrying its title
  // and body.
  run_js(view, "new Notification('Standup', { body: 'in five minutes' });");
  ASSERT_TRUE(run_loop_until([&] { return !shown.empty(); }, 10000));
  EXPECT_EQ(shown[0].title, "Standup");
  EXPECT_EQ(shown[0].body, "in five minutes");
}

TEST_F(ShellTest, PageJoinsPathsThroughTheHost) {
  WebKitWebView* view = open_page("main", std::string(kServiceOrigin) + "/");
  // The first join gives /data/quorvia/../logs/today.log, which normalizes to
  // /data/logs/today.log. In the second, the empty part, "./" and the trailing slash drop out,
  // leaving a/b. A string in place of an array is rejected, and the catch returns the error's
  // message.
  EXPECT_EQ(run_js(view, R"(
    const invoke = window.__QUORVIA_INTERNALS__.invoke;
    return [
      await invoke("plugin:path|join", { paths: ["/data", "quorvia", "../logs", "today.log"] }),
      await invoke("plugin:path|join", { paths: ["a", "", "./b/"] }),
      await invoke("plugin:path|join", { paths: "a/b" }).catch((error) => error.message),
    ];
  )"),
            R"(["/data/logs/today.log","a/b","argument \"paths\" must be an array"])");
}

// The action a popover menu's item with this label runs, or "" when there is none.
std::string action_of(GMenuModel* model, const std::string& label) {
  // The search is depth first: each item's label is compared, then its section and submenu links
  // are searched recursively before moving to the next item.
  for (int i = 0; i < g_menu_model_get_n_items(model); ++i) {
    char* text = nullptr;
    char* action = nullptr;
    // With the "s" format each call returns a newly allocated string, or leaves the pointer null
    // when the item lacks that attribute, hence the null checks and the g_free calls below.
    g_menu_model_get_item_attribute(model, i, G_MENU_ATTRIBUTE_LABEL, "s", &text);
    g_menu_model_get_item_attribute(model, i, G_MENU_ATTRIBUTE_ACTION, "s", &action);
    const bool found = text && label == text;
    // The result is copied out before action is freed; a matching item that has no action yields
    // "".
    std::string result = found && action ? action : "";
    g_free(text);
    g_free(action);
    if (found) return result;
    for (const char* link : {G_MENU_LINK_SECTION, G_MENU_LINK_SUBMENU}) {
      // The link comes back as a new reference, or null when the item has no link of that kind,
      // and it is released after the recursive search.
      GMenuModel* inner = g_menu_model_get_item_link(model, i, link);
      if (!inner) continue;
      result = action_of(inner, label);
      g_object_unref(inner);
      if (!result.empty()) return result;
    }
  }
  return "";
}

// Only the view's direct children are scanned, and the first visible popover menu among them is
// returned; null means no menu is showing.
GtkPopoverMenu* open_popover(WebKitWebView* view) {
  for (GtkWidget* child = gtk_widget_get_first_child(GTK_WIDGET(view)); child;
       child = gtk_widget_get_next_sibling(child)) {
    if (GTK_IS_POPOVER_MENU(child) && gtk_widget_get_visible(child)) return GTK_POPOVER_MENU(child);
  }
  return nullptr;
}

TEST_F(ShellTest, PageBuildsAMenuReadsItsItemsAndHearsTheChosenOne) {
  // The Save item is created alone and put into the menu by its resource id. The Wrap item is
  // described inline, and because it is checked the host reports it as a Check. Its items come
  // back as [rid, id, kind] triples.
  WebKitWebView* view = open_page("main", std::string(kServiceOrigin) + "/");
  // What the page's menu classes send: options with channels ("__CHANNEL__:<callback>").
  EXPECT_EQ(
      run_js(view, R"(
    const internals = window.__QUORVIA_INTERNALS__;
    window.chosen = [];
    const channel = () =>
      "__CHANNEL__:" + internals.transformCallback((event) => window.chosen.push(event.message));
    const [saveRid] = await internals.invoke("plugin:menu|new", {
      kind: "MenuItem",
      options: { id: "save", text: "Save", accelerator: "CmdOrCtrl+S" },
      handler: channel(),
    });
    const [menuRid, menuId] = await internals.invoke("plugin:menu|new", {
      kind: "Menu",
      options: {
        id: "context",
        items: [
          [saveRid, "MenuItem"],
          { item: "Separator" },
          { id: "wrap", text: "Wrap lines", checked: true, handler: channel() },
        ],
      },
    });
    window.menuRid = menuRid;
    const items = await internals.invoke("plugin:menu|items", { rid: menuRid, kind: "Menu" });
    const wrapRid = items[2][0];
    return {
      menuId,
      // The separator's id is made up by the host.
      items: items.map(([, id, kind]) => (kind === "Predefined" ? kind : `${id}:${kind}`)),
      sameSave: items[0][0] === saveRid,
      wrapChecked: await internals.invoke("plugin:menu|is_checked", { rid: wrapRid }),
      saveText: await internals.invoke("plugin:menu|text", { rid: saveRid, kind: "MenuItem" }),
    };
  )"),
      R"({"menuId":"context","items":["save:MenuItem","Predefined","wrap:Check"],"sameSave":true,"wrapChecked":true,"saveText":"Save"})");

  // Shown as a context menu over the page, choosing "Save" reaches the page's channel.
  EXPECT_EQ(run_js(view,
                   "return await __QUORVIA_INTERNALS__.invoke('plugin:menu|popup', {rid: "
                   "window.menuRid, kind: 'Menu', at: {Logical: {x: 40, y: 30}}});"),
            "null");
  // The popup appears asynchronously, so the test waits up to 5000 ms for a visible popover menu
  // under the view.
  ASSERT_TRUE(run_loop_until([&] { return open_popover(view) != nullptr; }, 5000));
  GtkPopoverMenu* popover = open_popover(view);
  // The item is found by its label because the action names are chosen by the host.
  const std::string save_action = action_of(gtk_popover_menu_get_menu_model(popover), "Save");
  ASSERT_FALSE(save_action.empty());
  // Activating the item's action stands in for a user choosing it; the popover is closed
  // afterwards.
  EXPECT_TRUE(gtk_widget_activate_action(GTK_WIDGET(popover), save_action.c_str(), nullptr));
  gtk_popover_popdown(GTK_POPOVER(popover));
  EXPECT_TRUE(run_loop_until([&] { return run_js(view, "return window.chosen;") != "[]"; }, 5000));
  // The channel receives the item's id, "save", as the message.
  EXPECT_EQ(run_js(view, "return window.chosen;"), R"(["save"])");
}

TEST_F(ShellTest, PageReadsItsWindowDecodesImagesAndSetsAMenuBar) {
  WebKitWebView* view = open_page("main", std::string(kServiceOrigin) + "/");
  // Here both calls name the window by label instead of relying on the caller's window.
  EXPECT_EQ(run_js(view, R"(
    const invoke = window.__QUORVIA_INTERNALS__.invoke;
    const size = await invoke("plugin:window|inner_size", { label: "main" });
    return [await invoke("plugin:window|title", { label: "main" }), size.width > 0 && size.height > 0];
  )"),
            R"(["Quorvia",true])");

  // A 2 by 1 PNG, red then half-transparent blue, as a page would fetch it.
  GdkPixbuf* pixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, TRUE, 8, 2, 1);
  // Two RGBA pixels in one row make 8 bytes, so the table is copied straight into the pixel buffer
  // with no row padding to skip.
  guint8* pixels = gdk_pixbuf_get_pixels(pixbuf);
  const guint8 rgba[] = {255, 0, 0, 255, 0, 0, 255, 128};
  std::copy(std::begin(rgba), std::end(rgba), pixels);
  gchar* png = nullptr;
  gsize png_size = 0;
  ASSERT_TRUE(gdk_pixbuf_save_to_buffer(pixbuf, &png, &png_size, "png", nullptr, nullptr));
  g_object_unref(pixbuf);
  // The PNG is spelled out as a JavaScript array for a Uint8Array, and each byte is cast to
  // unsigned char so values above 127 print as 128 to 255, not as negatives.
  std::string bytes = "[";
  for (gsize i = 0; i < png_size; ++i) {
    bytes += (i ? "," : "") + std::to_string(static_cast<unsigned char>(png[i]));
  }
  bytes += "]";
  g_free(png);
  // from_bytes decodes the PNG into an image resource; rgba is expected to return the same eight
  // bytes as the table, with alpha 128 kept as it was.
  EXPECT_EQ(run_js(view,
                   "const invoke = window.__QUORVIA_INTERNALS__.invoke;"
                   "const rid = await invoke('plugin:image|from_bytes', {bytes: new Uint8Array(" +
                       bytes +
                       ")});"
                       "return [await invoke('plugin:image|size', {rid}),"
                       " await invoke('plugin:image|rgba', {rid})];"),
            R"([{"width":2,"height":1},[255,0,0,255,0,0,255,128]])");

  // A window has no menu bar until a page sets one.
  EXPECT_EQ(shell->menu_bar("main"), nullptr);
  EXPECT_EQ(run_js(view, R"(
    const invoke = window.__QUORVIA_INTERNALS__.invoke;
    const [rid] = await invoke("plugin:menu|create_default");
    return await invoke("plugin:menu|set_as_window_menu", { rid });
  )"),
            "null");
  GtkWidget* bar = shell->menu_bar("main");
  ASSERT_NE(bar, nullptr);
  EXPECT_TRUE(GTK_IS_POPOVER_MENU_BAR(bar));
  // The bar's top-level model holds one item, the section described by the comment below.
  EXPECT_EQ(
      g_menu_model_get_n_items(gtk_popover_menu_bar_get_menu_model(GTK_POPOVER_MENU_BAR(bar))),
      1);  // one section holding File, Edit, View, Window and Help
}

}  // namespace
}  // namespace quorvia::host
