/*
 * Produces the JavaScript the host injects into pages. Two templates, the host bridge and the
 * internals object, are filled in by `fill`: it substitutes the granted-origin check, the granted
 * rules as JSON, and the quoted handler, object and event names. The internals object turns
 * `invoke` calls into cancelable DOM events on the window. The bridge, running in the host's
 * world, cancels each event it receives and posts it to the message handler with its token, and
 * replies come back as events matched by call id. The link and notification scripts are returned
 * unfilled and act only when the internals object exists.
 */
#include "plugins/page_scripts.h"

#include <boost/json.hpp>

#include "core/shell_commands.h"

namespace quorvia::host {
namespace {

// True when the page's own address has an origin the host grants. Runs at document start,
// before any script of the page, so the builtins it uses are still the browser's own.
constexpr std::string_view kGrantedCheck = R"js((() => {
  let url;
  try {
    url = new URL(location.href);
  } catch {
    return false;
  }
  const scheme = url.protocol.slice(0, -1);
  const host = url.hostname.toLowerCase();
  const defaults = { http: 80, ws: 80, https: 443, wss: 443 };
  const port = url.port ? Number(url.port) : (defaults[scheme] ?? null);
  return @GRANTED@.some((rule) => {
    if (rule.scheme !== scheme || rule.port !== port) return false;
    if (!rule.subdomains) return host === rule.host;
    return host.length > rule.host.length + 1 && host.endsWith("." + rule.host);
  });
})())js";

// The bridge cancels each call event it takes, which the internals script reads as proof of
// delivery. Handler failures are turned into the same `{ok:false,error}` JSON text that successful
// replies use, so the page parses both the same way.
constexpr std::string_view kHostBridge = R"js((() => {
  const handlers = window.webkit && window.webkit.messageHandlers;
  const handler = handlers && handlers[@HANDLER@];
  if (!handler || !@GRANTED_CHECK@) return;
  const post = handler.postMessage.bind(handler);
  const newToken = () =>
    Array.from(crypto.getRandomValues(new Uint8Array(16)), (byte) => byte.toString(16).padStart(2, "0")).join("");
  // Resolves to whether the host bound the token to the page load it shows.
  const register = (candidate) =>
    post(JSON.stringify({ hello: candidate, url: location.href })).then(
      (reply) => JSON.parse(reply).ok === true,
      (error) => {
        console.error(error);
        return false;
      },
    );
  let token = newToken();
  register(token);
  // Back from the back/forward cache the host has dropped the old token; the new one takes over
  // once the host has it.
  window.addEventListener("pageshow", (event) => {
    if (!event.persisted) return;
    const fresh = newToken();
    register(fresh).then((bound) => {
      if (bound) token = fresh;
    });
  });
  window.addEventListener(@CALL_EVENT@, (event) => {
    if (typeof event.detail !== "string") return;
    event.preventDefault();
    let call;
    try {
      call = JSON.parse(event.detail);
    } catch {
      return;
    }
    const answer = (reply) =>
      window.dispatchEvent(new CustomEvent(@REPLY_EVENT@, { detail: JSON.stringify({ id: call.id, reply }) }));
    post(JSON.stringify({ token, command: String(call.command), args: call.args === undefined ? null : call.args }))
      .then(answer, (error) => answer(JSON.stringify({ ok: false, error: String((error && error.message) || error) })));
  });
  window.dispatchEvent(new CustomEvent(@READY_EVENT@));
})();
)js";

// `deliver` returns true only when a listener cancelled the event. Until the bridge listens, calls
// queue in `waiting` and are replayed on the ready event. Each reply settles the promise stored
// under its id and is then removed, so a duplicate reply is ignored.
constexpr std::string_view kInternals = R"js((() => {
  if (!@GRANTED_CHECK@) return;
  const dispatch = EventTarget.prototype.dispatchEvent.bind(window);
  const replies = new Map();
  let nextCall = 1;
  // Calls made before the bridge listens (the two scripts run in no set order) wait for it.
  let waiting = [];
  const deliver = (text) => !dispatch(new CustomEvent(@CALL_EVENT@, { detail: text, cancelable: true }));
  window.addEventListener(@READY_EVENT@, () => {
    const queued = waiting;
    waiting = [];
    for (const text of queued) if (!deliver(text)) waiting.push(text);
  });
  window.addEventListener(@REPLY_EVENT@, (event) => {
    if (typeof event.detail !== "string") return;
    const { id, reply } = JSON.parse(event.detail);
    const pending = replies.get(id);
    if (!pending) return;
    replies.delete(id);
    try {
      const answer = JSON.parse(reply);
      if (answer.ok) pending.resolve(answer.value);
      else pending.reject(new Error(answer.error));
    } catch (error) {
      pending.reject(error);
    }
  });
  const callbacks = new Map();
  let nextCallback = 1;
  // Image bytes travel as lists of numbers; JSON would otherwise turn them into objects.
  const bytesAsLists = (key, value) => {
    if (value instanceof ArrayBuffer) return Array.from(new Uint8Array(value));
    if (ArrayBuffer.isView(value)) return Array.from(new Uint8Array(value.buffer, value.byteOffset, value.byteLength));
    return value;
  };
  const internals = Object.freeze({
    invoke(command, args) {
      const id = nextCall++;
      let text;
      try {
        text = JSON.stringify({ id, command: String(command), args: args === undefined ? null : args }, bytesAsLists);
      } catch (error) {
        return Promise.reject(error);
      }
      return new Promise((resolve, reject) => {
        replies.set(id, { resolve, reject });
        if (!deliver(text)) waiting.push(text);
      });
    },
    transformCallback(callback, once = false) {
      const id = nextCallback++;
      callbacks.set(id, { callback, once });
      return id;
    },
    unregisterCallback(id) {
      callbacks.delete(id);
    },
    runCallback(id, data) {
      const entry = callbacks.get(id);
      if (!entry) return;
      if (entry.once) callbacks.delete(id);
      entry.callback(data);
    },
  });
  Object.defineProperty(window, @NAME@, { value: internals, enumerable: false, configurable: false, writable: false });
})();
)js";

// Reads the internals object by literal name because this script is not filled. When no such
// property exists, for example on a page without a grant, it installs nothing. The listener on the
// body fires before the window listener of the opener script, so a link it handles is already
// default-prevented there.
constexpr std::string_view kLauncherLinks = R"js((() => {
  const internals = window.__QUORVIA_INTERNALS__;
  if (!internals) return;
  const attach = () => {
    document.body.addEventListener("click", (event) => {
      const start = event.target instanceof Element ? event.target : event.target.parentElement;
      const link = start && start.closest("a");
      if (!link) return;
      const href = link.href;
      if (href && /^(https?:\/\/|mailto:|tel:)/.test(href) && link.target === "_blank") {
        internals.invoke("plugin:shell|open", { path: href }).catch((error) => console.error(error));
        event.preventDefault();
      }
    });
  };
  if (document.readyState === "interactive" || document.readyState === "complete") attach();
  else document.addEventListener("DOMContentLoaded", attach, { once: true });
})();
)js";

// Skips events that are already handled, and checks the composed path so that anchors inside
// shadow roots are found too. A plain click on a link that does not target "_blank" stays with the
// page.
constexpr std::string_view kOpenerLinks = R"js((() => {
  const internals = window.__QUORVIA_INTERNALS__;
  if (!internals) return;
  window.addEventListener("click", (event) => {
    if (event.defaultPrevented || event.button !== 0 || event.metaKey || event.altKey) return;
    const link = event.composedPath().find((node) => node instanceof HTMLAnchorElement);
    if (!link || !link.href) return;
    if (link.target !== "_blank" && !event.ctrlKey && !event.shiftKey) return;
    let url;
    try {
      url = new URL(link.href);
    } catch {
      return;
    }
    if (!["http:", "https:", "mailto:", "tel:"].includes(url.protocol)) return;
    event.preventDefault();
    internals.invoke("plugin:opener|open_url", { url: url.href }).catch((error) => console.error(error));
  });
})();
)js";

// `permission` starts at "default" and is updated by the granted query at the end, or by
// `requestPermission`, whose "prompt" answers map back to "default". Constructing a
// `HostNotification` sends it at once, and `close` does nothing because desktop notifications
// cannot be withdrawn here.
constexpr std::string_view kNotifications = R"js((() => {
  const internals = window.__QUORVIA_INTERNALS__;
  if (!internals) return;
  let permission = "default";
  const store = (answer) => {
    permission = answer === "prompt" || answer === "prompt-with-rationale" ? "default" : answer;
  };
  const send = (options) => {
    const payload = typeof options === "string" ? { title: options } : options;
    internals.invoke("plugin:notification|notify", { options: payload }).catch((error) => console.error(error));
  };
  class HostNotification extends EventTarget {
    constructor(title, options = {}) {
      super();
      if (options && typeof options === "object") Object.freeze(options);
      this.title = String(title);
      this.body = options && options.body ? String(options.body) : "";
      send(Object.assign({}, options, { title: this.title }));
    }
    close() {}
    static requestPermission() {
      return internals.invoke("plugin:notification|request_permission").then((answer) => {
        store(answer);
        return answer;
      });
    }
  }
  Object.defineProperty(HostNotification, "permission", {
    enumerable: true,
    get: () => permission,
    set: () => {
      throw new Error("Readonly property");
    },
  });
  Object.defineProperty(window, "Notification", { value: HostNotification, writable: true, configurable: true });
  if (permission === "default") {
    internals.invoke("plugin:notification|is_permission_granted").then((granted) => {
      permission = granted === true ? "granted" : granted === false ? "denied" : "default";
    }, (error) => console.error(error));
  }
})();
)js";

void replace_all(std::string& text, std::string_view from, std::string_view to) {
  // The search resumes after the inserted text, so a replacement that contains the placeholder
  // cannot loop.
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at)) {
    text.replace(at, from.size(), to);
    // Worked case: inserting the check into "@GRANTED_CHECK@" adds a "@GRANTED@" that this call
    // skips, and the next call replaces it.
    at += to.size();
  }
}

// Adds quotes without escaping, so it suits only names with no quote or backslash.
std::string quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// The granted origins as the check above reads them.
std::string granted_json(const std::vector<GrantContext>& granted) {
  boost::json::array rules;
  for (const GrantContext& context : granted) {
    const Origin& origin = context.remote_origin;
    // The script compares ports strictly, with the scheme's default port filled in when the
    // address has none. A rule whose port is null therefore matches only an address with no
    // explicit port and a scheme outside the defaults table. With `subdomains` set and host
    // "example.com", "a.example.com" matches but "example.com" itself does not.
    rules.push_back({{"scheme", origin.scheme},
                     {"host", origin.host},
                     {"port", origin.port ? boost::json::value(*origin.port) : nullptr},
                     {"subdomains", context.any_subdomain}});
  }
  return boost::json::serialize(rules);
}

std::string fill(std::string_view source, const std::vector<GrantContext>& granted) {
  std::string script(source);
  // Must come before "@GRANTED@", because the inserted check still contains that placeholder.
  replace_all(script, "@GRANTED_CHECK@", kGrantedCheck);
  replace_all(script, "@GRANTED@", granted_json(granted));
  replace_all(script, "@HANDLER@", quoted(kMessageHandlerName));
  replace_all(script, "@NAME@", quoted(kInternalsObject));
  replace_all(script, "@CALL_EVENT@", quoted("quorvia-host:call"));
  replace_all(script, "@REPLY_EVENT@", quoted("quorvia-host:reply"));
  replace_all(script, "@READY_EVENT@", quoted("quorvia-host:ready"));
  return script;
}

}  // namespace

// The grants are baked into the text, so a changed grant list needs a freshly built script.
std::string host_bridge_script(const std::vector<GrantContext>& granted) {
  return fill(kHostBridge, granted);
}

std::string internals_script(const std::vector<GrantContext>& granted) {
  return fill(kInternals, granted);
}

// These three scripts contain no placeholders and are returned as written.
std::string_view launcher_link_script() { return kLauncherLinks; }
std::string_view opener_link_script() { return kOpenerLinks; }
std::string_view notification_script() { return kNotifications; }

}  // namespace quorvia::host
