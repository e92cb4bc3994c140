#include "plugins/page_scripts.h"

#include "core/shell_commands.h"

namespace quorvia::host {
namespace {

constexpr std::string_view kInternals = R"js((() => {
  const handlers = window.webkit && window.webkit.messageHandlers;
  const handler = handlers && handlers[@HANDLER@];
  if (!handler) return;
  const post = handler.postMessage.bind(handler);
  const token = @TOKEN@;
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
      let message;
      try {
        message = JSON.stringify({ token, command: String(command), args: args === undefined ? null : args }, bytesAsLists);
      } catch (error) {
        return Promise.reject(error);
      }
      return post(message).then((reply) => {
        const answer = JSON.parse(reply);
        if (answer.ok) return answer.value;
        throw new Error(answer.error);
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
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at)) {
    text.replace(at, from.size(), to);
    at += to.size();
  }
}

std::string quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

}  // namespace

std::string internals_script(std::string_view token) {
  std::string script(kInternals);
  replace_all(script, "@HANDLER@", quoted(kMessageHandlerName));
  replace_all(script, "@NAME@", quoted(kInternalsObject));
  replace_all(script, "@TOKEN@", quoted(token));
  return script;
}

std::string_view launcher_link_script() { return kLauncherLinks; }
std::string_view opener_link_script() { return kOpenerLinks; }
std::string_view notification_script() { return kNotifications; }

}  // namespace quorvia::host
