/*
 * Answers whether a page may call a host command: check looks up the command's grants, keeps those
 * whose window globs match the calling window's label, then parses the page URL into an origin and
 * returns the scope of the first remaining grant whose context matches it. A local context matches
 * only the table's app origin, and a remote one defers to GrantContext::accepts. grants_origin and
 * page_contexts walk every grant of every command, the first to decide whether a page gets the
 * internals object at all, the second to list distinct contexts for page scripts.
 */
#include "core/permissions.h"

#include <algorithm>

#include "core/glob.h"

namespace quorvia::host {
namespace {

// True when any of the grant's glob patterns matches the label, so a grant with an empty pattern
// list matches no window.
bool window_matches(const Grant& grant, std::string_view window_label) {
  return std::any_of(
      grant.window_patterns.begin(), grant.window_patterns.end(),
      [window_label](const std::string& pattern) { return glob_match(pattern, window_label); });
}

std::string quoted(std::string_view text) {
  std::string out = "\"";
  out += text;
  out += '"';
  return out;
}

}  // namespace

bool GrantContext::accepts(const Origin& page_origin) const {
  if (!any_subdomain) return page_origin == remote_origin;
  if (page_origin.scheme != remote_origin.scheme || page_origin.port != remote_origin.port) {
    return false;
  }
  // With remote host "example.com" the suffix is ".example.com": "a.example.com" passes,
  // "example.com" fails the strict length test, and "badexample.com" fails for lack of the dot.
  const std::string suffix = "." + remote_origin.host;
  const std::string& host = page_origin.host;
  return host.size() > suffix.size() && host.ends_with(suffix);
}

PermissionTable::PermissionTable(Origin app_origin) : app_origin_(std::move(app_origin)) {}

void PermissionTable::allow(std::string command, Grant grant) {
  grants_[std::move(command)].push_back(std::move(grant));
}

bool PermissionTable::has_command(std::string_view command) const {
  return grants_.find(command) != grants_.end();
}

bool PermissionTable::grants_origin(const Origin& page_origin) const {
  for (const auto& [command, grants] : grants_) {
    for (const Grant& grant : grants) {
      if (context_matches(grant.context, page_origin)) return true;
    }
  }
  return false;
}

std::vector<GrantContext> PermissionTable::page_contexts() const {
  std::vector<GrantContext> contexts;
  for (const auto& [command, grants] : grants_) {
    for (const Grant& grant : grants) {
      // Local grants are reported as a remote context on the app origin, so a page script compares
      // origins uniformly; duplicates are then dropped by origin and sub-domain flag.
      GrantContext context = grant.context.kind == GrantContext::Kind::local
                                 ? GrantContext::remote(app_origin_)
                                 : grant.context;
      const bool known = std::any_of(contexts.begin(), contexts.end(), [&](const auto& other) {
        return other.remote_origin == context.remote_origin &&
               other.any_subdomain == context.any_subdomain;
      });
      if (!known) contexts.push_back(std::move(context));
    }
  }
  return contexts;
}

bool PermissionTable::context_matches(const GrantContext& context,
                                      const Origin& page_origin) const {
  if (context.kind == GrantContext::Kind::local) return page_origin == app_origin_;
  return context.accepts(page_origin);
}

Decision PermissionTable::check(std::string_view command, std::string_view window_label,
                                std::string_view page_url) const {
  const auto entry = grants_.find(command);
  if (entry == grants_.end()) {
    return Decision::refuse("command " + quoted(command) + " is not allowed for any page");
  }

  std::vector<const Grant*> window_grants;
  for (const Grant& grant : entry->second) {
    if (window_matches(grant, window_label)) window_grants.push_back(&grant);
  }
  if (window_grants.empty()) {
    return Decision::refuse("window " + quoted(window_label) + " may not call " + quoted(command));
  }

  // The URL is parsed only after the window check, so an unparsable address is reported only for a
  // window that may call the command.
  const std::optional<Origin> page_origin = Origin::from_url(page_url);
  if (!page_origin) {
    return Decision::refuse("page address " + quoted(page_url) + " is not a valid URL");
  }
  // Grants are tried in the order allow added them, so the first matching grant decides the scope
  // returned.
  for (const Grant* grant : window_grants) {
    if (context_matches(grant->context, *page_origin)) return Decision::allow(grant->scope);
  }
  return Decision::refuse("pages from " + quoted(page_origin->to_string()) + " may not call " +
                          quoted(command));
}

}  // namespace quorvia::host
