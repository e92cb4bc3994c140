#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/origin.h"
#include "core/url_scope.h"

namespace quorvia::host {

// Where a page must come from for a grant to apply.
struct GrantContext {
  enum class Kind { local, remote };

  Kind kind = Kind::local;
  // Only for remote: the page's origin must equal it exactly, or, with `any_subdomain`, have
  // the same scheme and port and a host that is a sub-domain of its host.
  Origin remote_origin;
  bool any_subdomain = false;

  static GrantContext local() { return {Kind::local, {}, false}; }
  static GrantContext remote(Origin origin) { return {Kind::remote, std::move(origin), false}; }
  // Pages of every sub-domain of `parent` ("https://*.example.com" for "https://example.com"),
  // but not of `parent` itself.
  static GrantContext remote_subdomains(Origin parent) {
    return {Kind::remote, std::move(parent), true};
  }

  // True when a remote context accepts a page of this origin.
  bool accepts(const Origin& page_origin) const;
};

// One permission to call a command: from which pages, in which windows, with which scope.
struct Grant {
  GrantContext context;
  std::vector<std::string> window_patterns;  // globs over window labels, e.g. "meeting-*"
  std::optional<UrlScope> scope;             // argument limits the command applies itself
};

// The answer to one call: allowed with the scope of the matching grant, or refused with a
// message saying why.
struct Decision {
  bool allowed = false;
  std::string reason;
  std::optional<UrlScope> scope;

  static Decision allow(std::optional<UrlScope> scope) { return {true, {}, std::move(scope)}; }
  static Decision refuse(std::string reason) { return {false, std::move(reason), {}}; }
};

// Maps command names to grants. A command with no grants is refused for every page. The table
// is filled once at start and only read afterwards, so concurrent checks need no lock.
class PermissionTable {
 public:
  // app_origin is the origin of pages served by the host's own app scheme: the local context.
  explicit PermissionTable(Origin app_origin);

  void allow(std::string command, Grant grant);

  // Decides whether the page at page_url, shown in the window labelled window_label, may call
  // the command. Checks, in order: the command is in the table, a grant names the window, and
  // one of those grants names the page's origin.
  Decision check(std::string_view command, std::string_view window_label,
                 std::string_view page_url) const;

  // True when some grant accepts pages of this origin, whatever the command or window. Only such
  // pages get the internals object; each call is still checked in full.
  bool grants_origin(const Origin& page_origin) const;
  // The distinct contexts of all grants, the local one given as the app origin: what a page
  // script needs to tell whether its own origin is granted.
  std::vector<GrantContext> page_contexts() const;

  bool has_command(std::string_view command) const;
  std::size_t command_count() const { return grants_.size(); }
  const Origin& app_origin() const { return app_origin_; }

 private:
  bool context_matches(const GrantContext& context, const Origin& page_origin) const;

  Origin app_origin_;
  std::map<std::string, std::vector<Grant>, std::less<>> grants_;
};

}  // namespace quorvia::host
